#include "game/KrStartupTimings.h"

#include "platform/process/ProcessClock.h"

#include <cstdio>

namespace {
bool enabled = false;
}

void KrStartupTimings::enable()
{
    enabled = true;
}

bool KrStartupTimings::isEnabled()
{
    return enabled;
}

void KrStartupTimings::phaseEnded(std::string_view phase)
{
    if (!enabled)
        return;
    if (const auto milliseconds = platform::millisecondsSinceProcessStart())
        std::fprintf(stderr, "startup: %.*s %.0f ms\n", int(phase.size()), phase.data(), *milliseconds);
}
