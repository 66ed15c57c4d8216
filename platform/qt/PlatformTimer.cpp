#include "platform/gui/PlatformTimer.h"

#include <QTimer>

#include <utility>

namespace platform {

/// The Qt timer with the state that must outlive the platform::Timer when
/// that is discarded from inside its own callback.
class TimerCore final : public QTimer {
public:
    explicit TimerCore(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout))
    {
        connect(this, &QTimer::timeout, this, [this] { fire(); });
    }

    /// Deletes now, or once the running callback has returned.
    void discard()
    {
        stop();
        if (firing_)
            discarded_ = true;
        else
            delete this;
    }

private:
    void fire()
    {
        firing_ = true;
        onTimeout_();
        firing_ = false;
        if (discarded_)
            deleteLater(); // the loop that called us is still running, so this happens soon
    }

    std::function<void()> onTimeout_;
    bool firing_ = false;
    bool discarded_ = false;
};

Timer::Timer(std::function<void()> onTimeout) : core_(new TimerCore(std::move(onTimeout)))
{
    core_->setTimerType(Qt::PreciseTimer);
}

Timer::~Timer()
{
    core_->discard();
}

void Timer::start(int milliseconds)
{
    core_->start(milliseconds);
}

void Timer::stop()
{
    core_->stop();
}

bool Timer::isActive() const
{
    return core_->isActive();
}

void Timer::interval(int milliseconds)
{
    core_->setInterval(milliseconds);
}

int Timer::interval() const
{
    return core_->interval();
}

} // namespace platform
