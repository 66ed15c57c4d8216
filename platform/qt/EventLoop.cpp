#include "platform/qt/EventLoop.h"

#include "platform/qt/ApplicationArguments.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

CoreApplication::CoreApplication()
    : application_(std::make_unique<QCoreApplication>(ApplicationArguments::count, ApplicationArguments::values))
{
}

CoreApplication::~CoreApplication() = default;

int EventLoop::run() { return QCoreApplication::exec(); }

void EventLoop::exit(int code) { QCoreApplication::exit(code); }

void EventLoop::callAfter(int milliseconds, std::function<void()> action)
{
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(action));
}

} // namespace platform
