/*
 * Maps the event loop onto Qt's static application calls, which need a live application object.
 */
#include "platform/gui/EventLoop.h"

#include "platform/gui/ApplicationArguments.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

/// The window system's application object.
class CoreApplication::Native : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
};

CoreApplication::CoreApplication()
    : native_(std::make_unique<Native>(ApplicationArguments::count, ApplicationArguments::values))
{
}

// Defaulted here, where Native is a complete type that can be deleted.
CoreApplication::~CoreApplication() = default;

int EventLoop::run() { return QCoreApplication::exec(); }

void EventLoop::exit(int code) { QCoreApplication::exit(code); }

void EventLoop::callAfter(int milliseconds, std::function<void()> action)
{
    // With the application as context, a pending action is dropped if the application is destroyed
    // first.
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(action));
}

} // namespace platform
