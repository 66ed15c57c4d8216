#include "launcher/KrCommandLine.h"

namespace {
// Codes 0x01 to 0x20 are blanks between arguments; code 0 never occurs
// inside the text and is not skipped.
bool isBlank(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x01 && code <= 0x20;
}
} // namespace

std::string_view KrCommandLine::tailOf(std::string_view commandLine)
{
    std::size_t at = 0;
    const std::size_t end = commandLine.size();
    if (at < end && commandLine[at] == '"') {
        ++at;
        while (at < end && commandLine[at] != '"')
            ++at;
        if (at < end)
            ++at;
    } else {
        while (at < end && static_cast<unsigned char>(commandLine[at]) > 0x20)
            ++at;
    }
    while (at < end && isBlank(commandLine[at]))
        ++at;
    return commandLine.substr(at);
}
