#pragma once

#include <functional>
#include <memory>

namespace platform {

class TimerCore;

/// A repeating timer on the user-interface event loop: its callback runs from
/// the loop, between the handling of window and input events, never at the
/// same time as one. It fires only while the loop runs (the application's
/// event loop, or a nested one such as a modal prompt's), and only on the
/// thread that made it.
class Timer {
public:
    /// `onTimeout` is called every interval once started. It must not throw:
    /// an error cannot unwind through the event loop.
    explicit Timer(std::function<void()> onTimeout);
    /// Stops the timer. Safe from inside its own callback: the callback
    /// finishes, and the timer is never called again.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Starts (or restarts) firing every `milliseconds`; 0 fires whenever the
    /// event loop is idle.
    void start(int milliseconds);
    void stop();
    bool isActive() const;
    /// Changes the interval; a running timer keeps running at the new one.
    void interval(int milliseconds);
    int interval() const;

private:
    TimerCore* core_; // owned; deleted once its callback has returned
};

} // namespace platform
