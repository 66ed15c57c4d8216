#pragma once

#include <string_view>

/// The process command line as one text, the way Windows hands it to a
/// program: the program's name (possibly in double quotes) and then the rest.
class KrCommandLine {
public:
    /// The arguments after the program's name, as the runtime receives them:
    /// a quoted name runs to its closing double quote (or to the end when
    /// there is none), an unquoted one to the first space or control
    /// character; the blanks after it are skipped. May be empty.
    static std::string_view tailOf(std::string_view commandLine);
};
