// The tool's command lines as a user meets them: the help of the tool and of
// each command, and bad arguments refused in one style with status 2.

#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The first line the tool wrote.
std::string firstLineOf(const std::string& output)
{
    // Without a newline, find gives npos and substr takes the whole output.
    return output.substr(0, output.find('\n'));
}

// Asks each command for its help and looks for the expected pieces one by one. Their order in the
// text is not checked.
TEST(ToolCommandLine, EveryCommandListsItsOptionsWithTheirMeaning)
{
    const struct {
        std::string command;
        // The two spaces on each side of a name tie it to the option list: "  FILE  " does not
        // match the usage line, where single spaces surround FILE. The newline right after the
        // --players value says that its meaning starts on the next line.
        std::vector<std::string> lines;
    } cases[] = {
        {"locate", {"  KIND                the kind of file: bitmap, geometry, part, resource, wave\n", "  NAME  "}},
        {"wave", {"  info  ", "  FILE  "}},
        {"geo", {"  dump  ", "  FILE  "}},
        {"bmp", {"  info  ", "  FILE  "}},
        {"scene", {"  check  ", "  FILE  "}},
        {"sim", {"  SCENARIO.json  ", "  --break  ", "  --breaks N  ", "  --seed N  ", "  --tick MS  "}},
        {"match", {"  --mode GAME  ", "  --players computer:L,computer:L\n", "  --games N  ", "  --seed S  "}},
        {"view", {"  FILE  ", "  --size WxH  ", "  --camera X,Y,Z  ", "  --look-at X,Y,Z  ", "  --screenshot PNG  ",
                  "  --frames N  ", "  --overdraw  "}},
        {"pick", {"  FILE  ", "  X  ", "  Y  ", "  --size WxH  ", "  --camera X,Y,Z  ", "  --look-at X,Y,Z  "}},
    };
    for (const auto& c : cases) {
        const auto run = runRackmoorTool(c.command + " --help", true);
        EXPECT_EQ(run.status, 0) << c.command;
        // With position 0, rfind can match at the very start alone, so this is a prefix test.
        EXPECT_EQ(run.output.rfind("usage: rackmoor-tool " + c.command + " ", 0), 0u) << run.output;
        auto lines = c.lines;
        // The options shared by all commands are added to a copy, because the table is const.
        lines.insert(lines.end(), {"\noptions:\n", "  --data DIR          use DIR as the data folder",
                                   "  --mute  ", "  --help              show this text\n"});
        for (const auto& line : lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << c.command << ": " << line << " in\n" << run.output;
    }
}

TEST(ToolCommandLine, TheToolsHelpListsTheCommandsAndTheSharedOptions)
{
    // The folder /nowhere need not exist: main prints the help and returns before it would set the
    // data folder.
    for (const auto* help : {"--help", "-h", "--data /nowhere --help"}) {
        const auto run = runRackmoorTool(help, true);
        EXPECT_EQ(run.status, 0) << help;
        // The match line is expected with the two-space indent that commandList puts before each
        // usage.
        for (const auto* line : {"usage: rackmoor-tool COMMAND [ARGUMENTS] [--data DIR]\n", "\ncommands:\n",
                                 "  match --mode 8ball|9ball --players computer:L,computer:L --games N [--seed S]\n",
                                 "  --data DIR  ", "  --help  "})
            EXPECT_NE(run.output.find(line), std::string::npos) << help << ": " << line;
    }
}

// Each case pairs an argument line with the exact first line of the refusal. The test creates none
// of the files it names, such as a.geo, so these refusals must come before a file is looked for.
TEST(ToolCommandLine, BadArgumentsAreRefusedInOneStyle)
{
    // Many cases sit just outside a limit. A seed may be 2^64 - 1, but two breaks starting there
    // would need 2^64. The window is 768 high by default, so Y ends at 767; with --size 40x30, X
    // ends at 39 even though the size follows X on the line. A -1 is taken as a coordinate, not as
    // an unknown option. For --camera 1,2, pointIn finds no second comma and gives no point.
    const struct {
        std::string arguments;
        // The prefix tells who refused: "rackmoor-tool sim:" comes from the command, a bare
        // "rackmoor-tool:" from main before any command runs.
        std::string message;
    } cases[] = {
        {"sim --break --tick 0", "rackmoor-tool sim: --tick: 0 is not in 0.1..1000"},
        {"sim --break --tick 1000.5", "rackmoor-tool sim: --tick: 1000.5 is not in 0.1..1000"},
        {"sim --break --tick x", "rackmoor-tool sim: --tick: x is not in 0.1..1000"},
        {"sim --break --tick", "rackmoor-tool sim: --tick needs a number"},
        {"sim --breaks 0", "rackmoor-tool sim: --breaks: 0 is not in 1..1000000"},
        {"sim --breaks 1000001", "rackmoor-tool sim: --breaks: 1000001 is not in 1..1000000"},
        {"sim --break --seed -1", "rackmoor-tool sim: --seed: -1 is not in 0..18446744073709551615"},
        {"sim --break --seed 18446744073709551616", "rackmoor-tool sim: --seed: 18446744073709551616 is not in 0..18446744073709551615"},
        {"sim", "rackmoor-tool sim: missing SCENARIO.json, --break or --breaks"},
        {"sim --break a.json", "rackmoor-tool sim: SCENARIO.json, --break and --breaks do not go together"},
        {"sim a.json --seed 3", "rackmoor-tool sim: --seed does not go with SCENARIO.json"},
        {"sim a.json b.json", "rackmoor-tool sim: unexpected argument \"b.json\""},
        {"sim --brake", "rackmoor-tool sim: unknown option \"--brake\""},
        {"sim --breaks 2 --seed 18446744073709551615", "rackmoor-tool sim: the seeds of the breaks run past 2^64 - 1"},
        {"match --mode 7ball", "rackmoor-tool match: --mode: 7ball is not one of 8ball, 9ball"},
        {"match --mode 8ball --games 1", "rackmoor-tool match: missing --players"},
        {"match --mode 8ball --players computer:1,computer:0 --games 1",
         "rackmoor-tool match: --players: computer:1,computer:0 is not two players computer:L,computer:L with L in 1..5"},
        {"match --mode 8ball --players computer:1,computer:2 --games 100001",
         "rackmoor-tool match: --games: 100001 is not in 1..100000"},
        {"view", "rackmoor-tool view: missing FILE"},
        {"view a.geo --size 10x0", "rackmoor-tool view: --size: 10x0 is not WxH with W and H in 1..16384"},
        {"view a.geo --frames 0", "rackmoor-tool view: --frames: 0 is not in 1..2147483647"},
        {"view a.geo --camera 1,2", "rackmoor-tool view: --camera: 1,2 is not a point X,Y,Z"},
        {"view a.geo --overdraw --frames 2", "rackmoor-tool view: --overdraw and --frames do not go together"},
        {"pick a.geo 10 768", "rackmoor-tool pick: Y: 768 is not in 0..767"},
        {"pick a.geo 40 10 --size 40x30", "rackmoor-tool pick: X: 40 is not in 0..39"},
        {"pick a.geo -1 0", "rackmoor-tool pick: X: -1 is not in 0..1023"},
        {"pick a.geo 1", "rackmoor-tool pick: missing Y"},
        {"locate colour red", "rackmoor-tool locate: KIND: colour is not one of bitmap, geometry, part, resource, wave"},
        {"wave play x.wav", "rackmoor-tool wave: unknown action \"play\" (the one there is: info)"},
        {"geo dump", "rackmoor-tool geo: missing FILE"},
        {"scene check a.stb --data", "rackmoor-tool scene: --data needs a folder"},
        {"--data", "rackmoor-tool: --data needs a folder"},
        {"--bogus locate", "rackmoor-tool: unknown option \"--bogus\""},
        {"", "rackmoor-tool: missing COMMAND"},
        {"nonsense", "rackmoor-tool: unknown command \"nonsense\" (see rackmoor-tool --help)"},
    };
    for (const auto& c : cases) {
        const auto run = runRackmoorTool(c.arguments, true);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // Usage or help text follows the message, so the first line alone is compared.
        EXPECT_EQ(firstLineOf(run.output), c.message) << c.arguments;
    }
}

// Compares the whole output, which pins the layout after the message as well. The newlines in the
// usage of main's table start new lines here, indented by seven spaces, the width of "usage: ", so
// that the forms line up; the tool's own help joins them with " | " instead.
TEST(ToolCommandLine, ARefusalShowsTheCommandsUsage)
{
    const auto run = runRackmoorTool("sim --break --tick 0", true);
    EXPECT_EQ(run.output, "rackmoor-tool sim: --tick: 0 is not in 0.1..1000\n"
                          "usage: rackmoor-tool sim SCENARIO.json [--tick MS]\n"
                          "       rackmoor-tool sim --break [--seed N] [--tick MS]\n"
                          "       rackmoor-tool sim --breaks N [--seed S] [--tick MS]\n"
                          "(rackmoor-tool sim --help lists the options)\n");
}

} // namespace
