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

const std::vector<ToolCommand>& commands()
{
    static const std::vector<ToolCommand> table{
        {"locate", "locate KIND NAME", "print the full path of a data file (KIND: bitmap, geometry, part, wave, resource)",
         runLocateCommand},
        {"wave", "wave info FILE", "print the format and the sample byte count the wave reader finds in FILE", runWaveCommand},
        {"geo", "geo dump FILE", "print a geometry file's dump and its face and vertex names", runGeoCommand},
        {"bmp", "bmp info FILE", "print a bitmap's size, bytes per pixel and first pixel as the texture gets them", runBmpCommand},
        {"sim", "sim SCENARIO.json | sim --break [--seed N] [--tick MS] | sim --breaks N [--seed S] [--tick MS]",
         "simulate balls to rest without a window; one JSON line per event, or per break of many (docs/simulator.md)",
         runSimCommand},
        {"match", "match --mode 8ball|9ball --players computer:L,computer:L --games N [--seed S]",
         "play whole racks headless between computer players; one JSON line per game and the totals (docs/rules.md)",
         runMatchCommand},
        {"scene", "scene check FILE", "read a scene file as the game does; print its node tree and what it uses (docs/scenefiles.md)", runSceneCommand},
        {"view", "view FILE [--size WxH] [--screenshot PNG] [--frames N] [--camera X,Y,Z] [--look-at X,Y,Z]",
         "show a geometry or scene file in a window; write one frame as a PNG, or time N frames (docs/view.md)", runViewCommand},
        {"pick", "pick FILE X Y [--size WxH] [--camera X,Y,Z] [--look-at X,Y,Z]",
         "show a file as view does and print what lies at window pixel (X, Y) (docs/interaction.md)", runPickCommand},
    };
    return table;
}

void printHelp(std::ostream& out)
{
    out << "usage: rackmoor-tool COMMAND [ARGUMENTS] [--data DIR]\n\ncommands:\n";
    for (const auto& command : commands())
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    out << "\noptions:\n"
           "  --data DIR   use DIR as the data folder (the VU3D folder); also RACKMOOR_DATA\n"
           "  --mute       accepted as the game accepts it; the tool plays no sound anyway\n"
           "  --help       show this text\n";
}

} // namespace

int main(int argc, char** argv)
{
    ToolArguments arguments;
    std::optional<std::string> commandName;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            printHelp(std::cout);
            return toolSucceeded;
        }
        if (argument == "--mute")
            continue;  // the tool is always silent
        if (argument == "--data") {
            if (i + 1 == argc) {
                std::cerr << "rackmoor-tool: --data needs a folder\n";
                return toolRefused;
            }
            KrVu3d::setDataFolder(std::string(argv[++i]));
        } else if (!commandName) {
            commandName = argument;
        } else {
            arguments.push_back(argument);
        }
    }
    if (!commandName) {
        printHelp(std::cerr);
        return toolRefused;
    }
    for (const auto& command : commands()) {
        if (command.name != *commandName)
            continue;
        try {
            return command.run(arguments);
        } catch (const std::exception& error) {
            std::cerr << "rackmoor-tool " << command.name << ": " << error.what() << "\n";
            return toolFailed;
        }
    }
    std::cerr << "rackmoor-tool: unknown command \"" << *commandName << "\" (see rackmoor-tool --help)\n";
    return toolRefused;
}
