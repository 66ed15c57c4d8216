#include "platform/process/Terminal.h"

#include "platform/win32/WindowsHeaders.h"

namespace platform {

bool standardErrorIsTerminal()
{
    // A console answers its mode; a file or a pipe does not.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != FALSE;
}

} // namespace platform
