/*
 * Answers with fixed values, and attaching a console does nothing here.
 */
#include "platform/process/ProgramStart.h"

namespace platform::ProgramStart {

std::optional<std::string> commandLine()
{
    return std::nullopt;
}

int showCommand()
{
    return showDefault;
}

void attachParentConsole()
{
}

} // namespace platform::ProgramStart
