#pragma once

#include "foundation/KrMillisecondClock.h"

#include <cstdint>

/// A millisecond clock that moves only when the test steps it; it is the
/// program's time source for as long as the object lives.
class SteppedMillisecondClock {
public:
    explicit SteppedMillisecondClock(std::int64_t start = 0) : now_(start)
    {
        KrMillisecondClock::source([this] { return now_; });
    }
    ~SteppedMillisecondClock() { KrMillisecondClock::source({}); }
    SteppedMillisecondClock(const SteppedMillisecondClock&) = delete;
    SteppedMillisecondClock& operator=(const SteppedMillisecondClock&) = delete;

    void advance(std::int64_t milliseconds) { now_ += milliseconds; }
    std::int64_t now() const { return now_; }

private:
    std::int64_t now_;
};
