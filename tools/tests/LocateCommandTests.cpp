/*
 * Runs the tool's locate command against a temporary data folder and checks its exit status and
 * the path it prints. Each test gets its own empty folder, fills it with what the case needs and
 * passes it through data(). Only standard output is captured, so refusals are judged by status 2
 * alone.
 */
#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ToolRun runTool(const std::string& arguments)
{
    return runRackmoorTool(arguments, false);
}

class LocateCommand : public ::testing::Test {
protected:
    std::string data() const { return " --data '" + tree.path().string() + "'"; }
    TemporaryFolder tree;
};

TEST_F(LocateCommand, PrintsThePathOfEachKind)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* file;
    } cases[] = {
        {"bitmap", "cue.bmp", "BITMAPS/wood/Cue.bmp"},
        {"geometry", "table.geo", "GEOMETRY/table.geo"},
        {"part", "roomtable2.stb", "Parts/roomTable2.stb"},
        {"wave", "click.wav", "WAVS/click.wav"},
        {"resource", "rotate.cur", "resources/KR Resources/rotate.cur"},
    };
    // Every file is in place before the first lookup, so each kind must choose its own folder.
    for (const auto& c : cases)
        tree.write(c.file);
    for (const auto& c : cases) {
        const auto run = runTool(std::string("locate ") + c.kind + " " + c.name + data());
        EXPECT_EQ(run.status, 0) << c.kind;
        // The stored spelling is expected, not the one asked for: cue.bmp prints Cue.bmp.
        // make_preferred gives Windows its backslashes.
        EXPECT_EQ(run.output, (tree.path() / c.file).make_preferred().string() + "\n") << c.kind;
    }
}

TEST_F(LocateCommand, RefusesWhatItCannotFind)
{
    // With WAVS alone present, the first run lacks a file and the second a whole folder.
    tree.makeFolder("WAVS");
    EXPECT_EQ(runTool("locate wave missing.wav" + data()).status, 2) << "no such file";
    EXPECT_EQ(runTool("locate bitmap cue.bmp" + data()).status, 2) << "no bitmaps folder";
    EXPECT_EQ(runTool("locate colour red" + data()).status, 2) << "unknown kind";
    EXPECT_EQ(runTool("locate wave").status, 2) << "too few arguments";
    EXPECT_EQ(runTool("nonsense").status, 2);
}

TEST_F(LocateCommand, HelpListsTheCommands)
{
    const auto run = runTool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("locate KIND NAME"), std::string::npos);
}

} // namespace
