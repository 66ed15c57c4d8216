#pragma once

#include <string>

/// A child program's text output with the line ends it would have on Linux:
/// a Windows program ends its text lines with CR LF.
inline std::string withLineFeeds(const std::string& output)
{
    std::string lines;
    for (std::size_t i = 0; i < output.size(); ++i)
        if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n'))
            lines += output[i];
    return lines;
}
