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

std::vector<std::string> KrCommandLine::argumentsOf(std::string_view tail)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t at = 0; at < tail.size();) {
        const char c = tail[at];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument)
                arguments.push_back(std::move(argument));
            argument.clear();
            inArgument = false;
            ++at;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t backslashes = 0;
            while (at < tail.size() && tail[at] == '\\')
                ++backslashes, ++at;
            if (at < tail.size() && tail[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                    ++at;
                }
            } else {
                argument.append(backslashes, '\\');
            }
        } else if (c == '"') {
            if (quoted && at + 1 < tail.size() && tail[at + 1] == '"') {
                argument += '"';
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
        } else {
            argument += c;
            ++at;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(argument));
    return arguments;
}
