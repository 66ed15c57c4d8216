#include "platform/process/ProgramStart.h"

#include "platform/win32/WindowsHeaders.h"

#include <cstdio>

namespace platform::ProgramStart {

namespace {
/// Whether the standard handle goes somewhere: a GUI program started from
/// Explorer has none, one started with its output redirected has a file or
/// a pipe.
bool hasDestination(DWORD standardHandle)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

std::optional<std::string> commandLine()
{
    return std::string(GetCommandLineA());
}

int showCommand()
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : showDefault;
}

void attachParentConsole()
{
    const bool output = hasDestination(STD_OUTPUT_HANDLE);
    const bool errors = hasDestination(STD_ERROR_HANDLE);
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!errors)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace platform::ProgramStart
