#include "game/KrGameOptions.h"

#include <charconv>
#include <map>

namespace {

/// Qt's own options, and whether each takes a value in the next argument.
const std::map<std::string, bool>& toolkitOptions()
{
    static const std::map<std::string, bool> options{
        {"-geometry", true}, {"-display", true}, {"-name", true}, {"-title", true},
        {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
        {"-qwindowgeometry", true}, {"-qwindowtitle", true}, {"-qwindowicon", true},
        {"-style", true}, {"-stylesheet", true}, {"-session", true},
        {"-reverse", false}, {"-widgetcount", false}, {"-nograb", false}, {"-dograb", false}};
    return options;
}

KrGameOptions refused(std::string problem)
{
    KrGameOptions options;
    options.outcome = KrGameOptions::Outcome::refused;
    options.problem = std::move(problem);
    return options;
}

} // namespace

KrGameOptions KrGameOptions::parse(const std::vector<std::string>& arguments)
{
    KrGameOptions options;
    options.toolkitArguments.push_back(arguments.empty() ? std::string("rackmoor") : arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.outcome = Outcome::showHelp;
        } else if (argument == "--version") {
            options.outcome = Outcome::showVersion;
        } else if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--timedemo") {
            options.timedemo = true;
        } else if (argument == "--timings") {
            options.timings = true;
        } else if (argument == "--data") {
            if (!hasValue)
                return refused("--data needs a folder");
            options.dataFolder = arguments[++i];
        } else if (argument == "--screenshot") {
            if (!hasValue)
                return refused("--screenshot needs a file name");
            options.screenshot = arguments[++i];
        } else if (argument == "--seed") {
            if (!hasValue)
                return refused("--seed needs a number");
            const std::string& text = arguments[++i];
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size())
                return refused("--seed needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
            options.seed = seed;
        } else if (const auto toolkit = toolkitOptions().find(argument); toolkit != toolkitOptions().end()) {
            options.toolkitArguments.push_back(argument);
            if (toolkit->second) {
                if (!hasValue)
                    return refused(argument + " needs a value");
                options.toolkitArguments.push_back(arguments[++i]);
            }
        } else {
            return refused("unknown option \"" + argument + "\"");
        }
    }
    if (options.screenshot && !options.timedemo)
        return refused("--screenshot works with --timedemo");
    return options;
}

std::string KrGameOptions::usage()
{
    return "usage: rackmoor [OPTIONS]\n"
           "\n"
           "Plays pool: arrow keys aim, Up and Down pull the cue back and forth,\n"
           "Space shoots, Ctrl+arrows move the camera, Esc quits.\n"
           "\n"
           "options:\n"
           "  --data DIR          use DIR as the data folder (the VU3D folder); also RACKMOOR_DATA\n"
           "  --seed N            play the break with random seed N, the same every time\n"
           "  --mute              play no sound\n"
           "  --timedemo          play the break muted, 16 ms of game time per frame, as fast as\n"
           "                      frames draw; print frames, seconds and frames/s, then exit\n"
           "  --screenshot PNG    with --timedemo: write the last frame to PNG first\n"
           "  --timings           print to standard error the milliseconds to the first frame\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  -geometry WxH+X+Y   size and place the game window (and Qt's other options)\n";
}
