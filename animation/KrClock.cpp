#include "animation/KrClock.h"

#include "foundation/KrError.h"
#include "foundation/KrMillisecondClock.h"
#include "foundation/KrUnhandledError.h"
#include "platform/gui/PlatformTimer.h"

#include <string>

KrClock::KrClock() = default;

KrClock::~KrClock() = default;

void KrClock::start()
{
    if (timerProcess_)
        return;
    timerProcess_ = std::make_unique<platform::Timer>([this] { timerFired(); });
    if (active_)
        timerProcess_->start(tickInterval_);
}

void KrClock::activate()
{
    active_ = true;
    if (timerProcess_ && !timerProcess_->isActive())
        timerProcess_->start(tickInterval_);
}

void KrClock::deactivate()
{
    active_ = false;
    if (timerProcess_)
        timerProcess_->stop();
}

void KrClock::stop()
{
    timerProcess_.reset();
}

void KrClock::tickInterval(int milliseconds)
{
    if (milliseconds < 0)
        throw KrError("negative tick interval", std::to_string(milliseconds) + " ms");
    tickInterval_ = milliseconds;
    if (timerProcess_)
        timerProcess_->interval(milliseconds);
}

bool KrClock::isLooping() const
{
    return timerProcess_ && timerProcess_->isActive();
}

std::int64_t KrClock::currentTime()
{
    return KrMillisecondClock::now();
}

void KrClock::pass()
{
    if (!active_ || !ready_)
        return;
    // A handler may drop the last reference to the clock; it must outlive the pass.
    const auto keepAlive = weak_from_this().lock();
    // Ready again however the handlers end, so that an error does not silence the clock for good.
    struct Delivering {
        bool& ready;
        explicit Delivering(bool& flag) : ready(flag) { ready = false; }
        ~Delivering() { ready = true; }
    } delivering(ready_);
    triggerWith(tickEvent, currentTime());
}

void KrClock::timerFired()
{
    try {
        pass();
    } catch (const std::exception& error) {
        if (!KrUnhandledError::report(error))
            stop();
    }
}
