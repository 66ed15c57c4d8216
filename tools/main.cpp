// rackmoor-tool: inspection and headless commands over the game's data and library.

#include "foundation/KrVu3d.h"
#include "tools/BmpCommand.h"
#include "tools/GeoCommand.h"
#include "tools/LocateCommand.h"
#include "tools/MatchCommand.h"
#include "tools/PickCommand.h"
#include "tools/SceneCommand.h"
#include "tools/SimCommand.h"
#include "tools/ToolCommand.h"
#include "tools/ViewCommand.h"
#include "tools/WaveCommand.h"

#include <exception>
#include <iostream>
#include <optional>

namespace {

// One table serves both the help text and the dispatch in main, so an entry added here is listed
// and can be run. It is built on the first call and lives until the program ends, which keeps the
// returned reference valid.
const std::vector<ToolCommand>& commands()
{
    static const std::vector<ToolCommand> table{
        {"locate", "locate KIND NAME", "print the full path of a data file (KIND: bitmap, geometry, part, wave, resource)",
         runLocateCommand},
        {"wave", "wave info FILE", "print the format and the sample byte count the wave reader finds in FILE", runWaveCommand},
        {"geo", "geo dump FILE", "print a geometry file's dump and its face and vertex names", runGeoCommand},
        {"bmp", "bmp info FILE", "print a bitmap's size, bytes per pixel and first pixel as the texture gets them", runBmpCommand},
        {"sim", "sim SCENARIO.json [--tick MS]\nsim --break [--seed N] [--tick MS]\nsim --breaks N [--seed S] [--tick MS]",
         "simulate balls to rest without a window; one JSON line per event, or per break of many (docs/simulator.md)",
         runSimCommand},
        {"match", "match --mode 8ball|9ball --players computer:L,computer:L --games N [--seed S]",
         "play whole racks headless between computer players; one JSON line per game and the totals (docs/rules.md)",
         runMatchCommand},
        {"scene", "scene check FILE", "read a scene file as the game does; print its node tree and what it uses (docs/scenefiles.md)", runSceneCommand},
        {"view", "view FILE [--size WxH] [--screenshot PNG] [--frames N] [--overdraw] [--camera X,Y,Z] [--look-at X,Y,Z]",
         "show a geometry or scene file in a window; write one frame as a PNG, or time N frames (docs/view.md)", runViewCommand},
        {"pick", "pick FILE X Y [--size WxH] [--camera X,Y,Z] [--look-at X,Y,Z]",
         "show a file as view does and print what lies at window pixel (X, Y) (docs/interaction.md)", runPickCommand},
    };
    return table;
}

/// The tool's summary: its commands, each with its usage and what it does.
std::string commandList()
{
    std::string text = "commands:\n";
    for (const auto& command : commands()) {
        std::string usage = command.usage;
        // A usage with several forms holds one per line; here they are joined, so sim shows as
        // "sim SCENARIO.json [--tick MS] | sim --break ...". The search resumes one past the
        // match, inside the inserted " | ", which has no newline, so the loop ends.
        for (auto at = usage.find('\n'); at != std::string::npos; at = usage.find('\n', at + 1))
            usage.replace(at, 1, " | ");
        text += "  " + usage + "\n      " + command.summary + "\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    KrCommandLineParser parser("usage: rackmoor-tool COMMAND [ARGUMENTS] [--data DIR]\n", commandList());
    std::optional<std::string> dataFolder;
    bool mute = false;
    std::string commandName;
    ToolArguments arguments;
    // The parser fills these variables while parsing, so both declarations must come before parse,
    // and the values count only after it.
    declareSharedOptions(parser, dataFolder, mute);
    // Options before COMMAND are this parser's own; what follows goes to the command's parser.
    // Thus "--bogus locate" is refused here, and "sim --brake" by sim.
    parser.command("COMMAND", commandName, arguments, "one of the commands above; rackmoor-tool COMMAND --help\nlists its options");
    try {
        // False means that help was asked for: a success, printed to standard output, whereas a
        // refusal prints the same help to standard error.
        if (!parser.parse(ToolArguments(argv + 1, argv + argc))) {
            std::cout << parser.help();
            return toolSucceeded;
        }
    } catch (const KrCommandLineRefusal& refusal) {
        std::cerr << "rackmoor-tool: " << refusal.what() << "\n\n" << parser.help();
        return toolRefused;
    }
    // Set before the command runs, since commands look up data files by name below this folder.
    if (dataFolder)
        KrVu3d::setDataFolder(*dataFolder);
    for (const auto& command : commands()) {
        if (command.name != commandName)
            continue;
        // The command line is built inside the try as well, so an exception from it also ends as
        // toolFailed under the command's name. Refusals that a command handles itself come back as
        // its return value.
        try {
            ToolCommandLine commandLine(command, arguments);
            return command.run(commandLine);
        } catch (const std::exception& error) {
            std::cerr << "rackmoor-tool " << command.name << ": " << error.what() << "\n";
            return toolFailed;
        }
    }
    // Reached when no name matched, as a match returns from inside the loop.
    std::cerr << "rackmoor-tool: unknown command \"" << commandName << "\" (see rackmoor-tool --help)\n";
    return toolRefused;
}
