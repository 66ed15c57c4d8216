/*
 * Runs xmessage as a child process and blocks until it ends. With DISPLAY missing or empty it
 * returns before starting anything.
 */
#include "platform/process/ErrorBox.h"

#include <cerrno>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

void showErrorBox(const std::string& caption, const std::string& text)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return;
    const char* arguments[] = {"xmessage", "-title", caption.c_str(), "-center", "-buttons", "OK:0", "-default",
        "OK", text.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xmessage", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return; // not installed
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; otherwise the box could still be open on
    // return.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace platform
