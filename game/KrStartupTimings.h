#pragma once

#include <string_view>

/// How long start-up takes, phase by phase: once enabled (the game's
/// --timings), each phase's end is printed to standard error as the
/// milliseconds since the process started ("startup: PHASE N ms"). The game
/// prints the first frame's line itself, once the frame is presented.
class KrStartupTimings {
public:
    static void enable();
    static bool isEnabled();
    /// Prints that `phase` ended now, when enabled.
    static void phaseEnded(std::string_view phase);
};
