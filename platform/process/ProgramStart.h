#pragma once

#include <optional>
#include <string>

namespace platform {

/// What a program is given at its start beyond its arguments, as a launcher
/// hands it on to the code it starts.
namespace ProgramStart {

/// The show command that asks for nothing in particular (SW_SHOWDEFAULT).
inline constexpr int showDefault = 10;

/// The whole command line as one text, the way Windows keeps it; none on
/// Linux, where a program gets its arguments one by one.
std::optional<std::string> commandLine();

/// How the program was asked to show its window: the show command of the
/// start-up information (Windows), `showDefault` when none was given.
int showCommand();

/// For a program without a console of its own (a Windows GUI program):
/// takes on the console of the program that started it, if there is one, so
/// that what it writes appears where the command was typed. Output already
/// sent to a file or a pipe stays there. Nothing on Linux.
void attachParentConsole();

} // namespace ProgramStart

} // namespace platform
