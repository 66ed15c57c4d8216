#pragma once

#include <string>

/// A child program's text output as the program wrote it: on Windows the C
/// runtime's text mode writes each line feed as CR LF, which this undoes
/// (a CR the program wrote itself stays). Elsewhere the output as it is.
inline std::string withLineFeeds(const std::string& output)
{
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < output.size(); ++i)
        if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n'))
            lines += output[i];
    return lines;
#else
    return output;
#endif
}
