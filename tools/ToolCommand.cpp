/*
 * Carries out the steps that the commands share: building the usage text, parsing the arguments,
 * and answering help or a refusal. A command first declares its own options on the parser and then
 * calls parse() once, which adds the shared ones. An empty answer tells the command to go on; a
 * number is the exit status to return at once.
 */
#include "tools/ToolCommand.h"

#include "foundation/KrVu3d.h"

#include <iostream>
#include <sstream>

void declareSharedOptions(KrCommandLineParser& parser, std::optional<std::string>& dataFolder, bool& mute)
{
    parser.text("--data", "DIR", "a folder", dataFolder, "use DIR as the data folder (the VU3D folder); also RACKMOOR_DATA");
    parser.flag("--mute", mute, "accepted as the game accepts it; the tool plays no sound anyway");
}

std::string toolUsage(const std::string& usage)
{
    std::istringstream lines(usage);
    std::string text;
    // Later lines are padded to the width of "usage: ", so the commands line up below each other.
    for (std::string line; std::getline(lines, line);)
        text += (text.empty() ? "usage: " : "       ") + std::string("rackmoor-tool ") + line + "\n";
    return text;
}

// parser_ is built from usage_, so usage_ must stay declared before it in the class: members are
// initialised in that order.
ToolCommandLine::ToolCommandLine(const ToolCommand& command, ToolArguments arguments)
    : name_(command.name), usage_(toolUsage(command.usage)), arguments_(std::move(arguments)),
      parser_(usage_, command.summary + "\n")
{
}

std::optional<int> ToolCommandLine::parse(const std::function<void()>& check)
{
    // After the command's own, in the help.
    declareSharedOptions(parser_, dataFolder_, mute_);
    try {
        if (!parser_.parse(arguments_)) {
            std::cout << parser_.help();
            return toolSucceeded;
        }
        if (check)
            check();
    } catch (const KrCommandLineRefusal& refusal) {
        return refuse(refusal.what());
    }
    // Applied only after the parser and the check have accepted everything, so a refused command
    // line leaves the data folder as it was.
    if (dataFolder_)
        KrVu3d::setDataFolder(*dataFolder_);
    return std::nullopt;
}

int ToolCommandLine::refuse(const std::string& problem) const
{
    std::cerr << "rackmoor-tool " << name_ << ": " << problem << "\n" << usage_ << "(rackmoor-tool " << name_
              << " --help lists the options)\n";
    return toolRefused;
}

std::optional<int> ToolCommandLine::parseActionOnFile(const std::string& action, std::string& file,
                                                     const std::string& fileMeaning)
{
    // The parser fills this local while parse() runs, and the check reads it afterwards, both
    // before this method returns.
    std::string given;
    parser_.positional(action, given, "what the command does");
    parser_.positional("FILE", file, fileMeaning);
    return parse([&] {
        if (given != action)
            throw KrCommandLineRefusal("unknown action \"" + given + "\" (the one there is: " + action + ")");
    });
}
