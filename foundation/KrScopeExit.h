#pragma once

#include <utility>

/// Runs an action when the scope it lives in ends, however it ends: a state
/// set for the length of a call is put back also when the call fails.
template <class Action>
class KrScopeExit {
public:
    explicit KrScopeExit(Action action) : action_(std::move(action)) {}
    ~KrScopeExit() { action_(); }
    KrScopeExit(const KrScopeExit&) = delete;
    KrScopeExit& operator=(const KrScopeExit&) = delete;

private:
    Action action_;
};
