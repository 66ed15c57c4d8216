#pragma once

#include <cstdint>
#include <functional>

/// The program's one source of time: a count of milliseconds from an
/// arbitrary start that never goes back. Everything that asks for "now" (the
/// animation clock, the turn cycle, seeding) asks here, so that a test can put
/// its own source in place and step the whole program through time.
class KrMillisecondClock {
public:
    using Source = std::function<std::int64_t()>;

    /// The current time in milliseconds.
    static std::int64_t now();

    /// Makes `source` the time of the whole program; an empty source restores
    /// the default, the operating system's steady clock.
    static void source(Source source);
};
