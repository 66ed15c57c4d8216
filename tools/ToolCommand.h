#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The arguments a command receives: what follows its name on the command
/// line, with the options every command shares (--data) already applied.
using ToolArguments = std::vector<std::string>;

/// Exit statuses shared by the commands.
enum ToolStatus : int {
    toolSucceeded = 0,
    toolFailed = 1,   // the command ran into an error it did not expect
    toolRefused = 2,  // bad input: a missing resource, an unreadable file, wrong arguments
};

/// A subcommand of rackmoor-tool.
struct ToolCommand {
    std::string name;
    std::string usage;
    std::string summary;
    int (*run)(const ToolArguments& arguments);
};

/// The whole text as a number of the type, or nothing.
template <class Number>
std::optional<Number> numberIn(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
