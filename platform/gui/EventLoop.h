#pragma once

#include <functional>
#include <memory>

namespace platform {

/// An application object without windows, for programs and tests that need
/// the event loop (timers) but no display.
class CoreApplication {
public:
    /// The window system's own part, defined by each platform's implementation.
    class Native;

    /// Creates the application object; there must be none yet.
    CoreApplication();
    ~CoreApplication();
    CoreApplication(const CoreApplication&) = delete;
    CoreApplication& operator=(const CoreApplication&) = delete;

private:
    std::unique_ptr<Native> native_;
};

/// The user-interface event loop of the process's application object.
namespace EventLoop {

/// Runs the loop until exit() is called from inside it; answers exit's code.
int run();
/// Ends the innermost run() with `code`.
void exit(int code);
/// Calls `action` once, from the loop, after `milliseconds`.
void callAfter(int milliseconds, std::function<void()> action);

} // namespace EventLoop

} // namespace platform
