#pragma once

#include "foundation/KrAbstractObject.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class Timer;
}

/// The animation clock: while active it announces `tick`, with the millisecond
/// clock's value, once per pass of its loop. Its loop runs on a timer of the
/// user-interface event loop, so a tick never overlaps the handling of a
/// window or input event; `ready` keeps a tick from starting while the
/// previous one is still being handled (a modal prompt inside a tick runs a
/// nested event loop that fires the timer again).
///
/// Create it with krNew or std::make_shared: a pass keeps the clock alive
/// while its tick handlers run.
class KrClock : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view tickEvent = "tick";

    KrClock();
    /// Ends the clock's process, if any.
    ~KrClock() override;

    /// Creates the clock's process (its timer) unless it exists; the process
    /// runs a pass every tickInterval milliseconds while the event loop runs.
    void start();
    /// Ends the clock's process, if any, and forgets it.
    void stop();
    /// Whether the clock's process exists.
    bool isRunning() const { return timerProcess_ != nullptr; }

    /// An inactive clock delivers no tick; its process then waits without
    /// waking, so that a game at rest costs no CPU, and the first pass after
    /// `activate` comes one interval later, as it would from a loop that went on.
    void activate();
    void deactivate();
    bool isActive() const { return active_; }
    /// Whether the clock's process is waking to make passes: while it exists
    /// and the clock is active.
    bool isLooping() const;
    /// Whether no tick is being delivered.
    bool isReady() const { return ready_; }

    /// Milliseconds between two passes of the loop; 1000 when created.
    int tickInterval() const { return tickInterval_; }
    /// Throws "negative tick interval" for an interval below 0.
    void tickInterval(int milliseconds);

    /// The program's millisecond clock (KrMillisecondClock).
    static std::int64_t currentTime();

    /// One pass of the clock's loop: when active and ready, announces `tick`
    /// with currentTime, not ready meanwhile. The clock's process calls it
    /// every interval; tests call it to step the clock without an event loop.
    /// An error raised by a tick handler propagates to the caller.
    void pass();

private:
    /// The process's pass: an error raised by a tick handler goes to the
    /// unhandled-error handling, and the process ends unless that says to go on.
    void timerFired();

    std::unique_ptr<platform::Timer> timerProcess_;
    int tickInterval_ = 1000;
    bool ready_ = true;
    bool active_ = false;
};
