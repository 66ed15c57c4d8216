#pragma once

#include "foundation/KrCommandLineParser.h"
#include "foundation/KrNumberText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The arguments a command receives: what follows its name on the command line.
using ToolArguments = std::vector<std::string>;

/// Exit statuses shared by the commands.
enum ToolStatus : int {
    toolSucceeded = 0,
    toolFailed = 1,   // the command ran into an error it did not expect
    toolRefused = 2,  // bad input: a missing resource, an unreadable file, wrong arguments
};

class ToolCommandLine;

/// A subcommand of rackmoor-tool.
struct ToolCommand {
    std::string name;
    /// What follows "rackmoor-tool " in the usage; lines after the first
    /// start with the command's name too.
    std::string usage;
    std::string summary;
    int (*run)(ToolCommandLine& commandLine);
};

/// A command's command line: its parser, made from the command's usage and
/// summary, on which the command declares its own arguments and options;
/// parse() adds those every command takes (declareSharedOptions).
class ToolCommandLine {
public:
    ToolCommandLine(const ToolCommand& command, ToolArguments arguments);

    KrCommandLineParser& parser() { return parser_; }

    /// Parses the arguments. Answers the status to end with when the command
    /// goes no further: after the help (for --help, on standard output), or
    /// after a refusal (on standard error: "rackmoor-tool sim: PROBLEM", then
    /// the usage). `check` refuses, by throwing KrCommandLineRefusal, what no
    /// single option can: options that do not go together, say.
    std::optional<int> parse(const std::function<void()>& check = {});
    /// Prints the refusal `problem` as parse() does; answers toolRefused.
    int refuse(const std::string& problem) const;
    /// Parses "ACTION FILE" (as "wave info FILE"), the command's one action
    /// and the file it acts on, which goes to `file`; answers as parse() does.
    std::optional<int> parseActionOnFile(const std::string& action, std::string& file, const std::string& fileMeaning);

private:
    std::string name_;
    std::string usage_;
    ToolArguments arguments_;
    KrCommandLineParser parser_;
    std::optional<std::string> dataFolder_;
    bool mute_ = false;
};

/// The options that the tool and each of its commands take: --data DIR
/// (applied once parsed) and --mute (the tool is always silent).
void declareSharedOptions(KrCommandLineParser& parser, std::optional<std::string>& dataFolder, bool& mute);

/// The usage lines of a command: "usage: rackmoor-tool " before each.
std::string toolUsage(const std::string& usage);
