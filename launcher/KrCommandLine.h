#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The process command line as one text, the way Windows hands it to a
/// program: the program's name (possibly in double quotes) and then the rest.
class KrCommandLine {
public:
    /// The arguments after the program's name, as the runtime receives them:
    /// a quoted name runs to its closing double quote (or to the end when
    /// there is none), an unquoted one to the first space or control
    /// character; the blanks after it are skipped. May be empty.
    static std::string_view tailOf(std::string_view commandLine);

    /// The arguments of a tail, split as Windows programs split theirs:
    /// blanks (space, tab) separate arguments outside double quotes; a
    /// double quote begins or ends a quoted part, and inside one two double
    /// quotes give one; backslashes are plain except before a double quote,
    /// where each pair gives one backslash and an odd one left over makes
    /// the double quote a plain character.
    static std::vector<std::string> argumentsOf(std::string_view tail);
};
