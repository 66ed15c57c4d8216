#include "platform/qt/EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

namespace {
// The application object keeps references to these for its whole life.
int argumentCount = 1;
char programName[] = "rackmoor";
char* arguments[] = {programName, nullptr};
}

CoreApplication::CoreApplication() : application_(std::make_unique<QCoreApplication>(argumentCount, arguments)) {}

CoreApplication::~CoreApplication() = default;

int EventLoop::run() { return QCoreApplication::exec(); }

void EventLoop::exit(int code) { QCoreApplication::exit(code); }

void EventLoop::callAfter(int milliseconds, std::function<void()> action)
{
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(action));
}

} // namespace platform
