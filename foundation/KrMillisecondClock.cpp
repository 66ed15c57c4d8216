/*
 * Answers every time request through one replaceable source, which starts as the steady clock in
 * whole milliseconds.
 */
#include "foundation/KrMillisecondClock.h"

#include <chrono>
#include <utility>

namespace {

std::int64_t steadyMilliseconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

// Being a local static, the source is set up on first use, even during static initialisation
// elsewhere.
KrMillisecondClock::Source& currentSource()
{
    static KrMillisecondClock::Source source = steadyMilliseconds;
    return source;
}

} // namespace

std::int64_t KrMillisecondClock::now()
{
    return currentSource()();
}

void KrMillisecondClock::source(Source source)
{
    // An empty function would throw when called, so the default takes its place.
    currentSource() = source ? std::move(source) : Source(steadyMilliseconds);
}
