#pragma once

#include <exception>
#include <functional>

/// Where an error goes that no caller can take: one raised by a tick handler
/// of the animation clock (it runs from the event loop, which errors must not
/// unwind), or the sound system failing to start. The game session installs a
/// handler that logs the error and asks the user whether to go on; until one
/// is installed the error is written to standard error and the work that
/// raised it stops. A KrWarning goes the same way, marked as a warning; its
/// work goes on.
class KrUnhandledError {
public:
    /// Receives the error; answers whether the work that raised it may go on.
    using Handler = std::function<bool(const std::exception& error)>;

    /// Installs `handler`; an empty handler restores the default.
    static void handler(Handler handler);

    /// Hands `error` to the handler; answers whether the work that raised it
    /// may go on.
    static bool report(const std::exception& error);

    /// Runs `work` where no error may escape (a window system's callback):
    /// an error it raises is reported; answers whether it ran to its end.
    template <class Work>
    static bool reportingErrors(Work&& work) noexcept
    {
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            report(error);
            return false;
        }
    }
};
