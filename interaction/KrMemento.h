#pragma once

#include "foundation/KrAbstractObject.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

/// One recorded manipulation: the state before it, the state after it, and
/// the callback that puts either back. What a state is, and how it is put
/// back, is the recording tool's business; the memento only holds them.
class KrMemento : public KrAbstractObject {
public:
    /// Puts a state back; it receives the initial or the final state.
    using StateRestoreBlock = std::function<void(const std::any& state)>;

    /// The text naming the change, or "" when none was set.
    std::string description() const { return description_.value_or(""); }
    void description(std::string text) { description_ = std::move(text); }

    /// The states, each any value or none (an empty std::any).
    const std::any& initialStateData() const { return initialStateData_; }
    void initialStateData(std::any state) { initialStateData_ = std::move(state); }
    const std::any& finalStateData() const { return finalStateData_; }
    void finalStateData(std::any state) { finalStateData_ = std::move(state); }
    void stateRestoreBlock(StateRestoreBlock block) { stateRestoreBlock_ = std::move(block); }

    /// Calls the restore callback with the initial state (none included);
    /// fails with "memento has no restore callback" when none was set.
    void undo() const;
    /// Calls the restore callback with the final state.
    void redo() const;

private:
    void restore(const std::any& state) const;

    std::optional<std::string> description_;
    std::any initialStateData_;
    std::any finalStateData_;
    StateRestoreBlock stateRestoreBlock_;
};
