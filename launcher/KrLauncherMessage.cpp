#include "launcher/KrLauncherMessage.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void showDialog(const std::string& text)
{
    std::string title = KrLauncherMessage::caption;
    const char* arguments[] = {"xmessage", "-title", title.c_str(), "-center", "-buttons", "OK:0", "-default",
        "OK", text.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xmessage", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return; // not installed: standard error has said it
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

void KrLauncherMessage::show(const std::string& text)
{
    std::cerr << caption << ": " << text << "\n" << std::flush;
    if (hasDisplay())
        showDialog(text);
}
