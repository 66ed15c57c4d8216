/*
 * Asks isatty, so redirected standard error answers false.
 */
#include "platform/process/Terminal.h"

#include <unistd.h>

namespace platform {

bool standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) != 0;
}

} // namespace platform
