#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

/// The JSON objects of the output, a line each.
std::vector<Json> linesOf(const std::string& output)
{
    std::vector<Json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

TEST(SimCommand, PlaysASeededBreakToRestTheSameWayEachTime)
{
    const auto run = runRackmoorTool("sim --break --seed 1", false);
    ASSERT_EQ(run.status, 0);
    const auto lines = linesOf(run.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front()["event"], "break");
    EXPECT_EQ(lines.front()["seed"], 1);
    EXPECT_GT(lines.front()["time"].get<double>(), 0.5) << "the cue ball rolls to the rack first";

    const Json& final = lines.back();
    EXPECT_EQ(final["event"], "final");
    EXPECT_EQ(final["atRest"], true);
    ASSERT_EQ(final["balls"].size(), 16u);
    EXPECT_EQ(final["balls"][15]["name"], "cue");
    int collisions = 0;
    for (const auto& line : lines)
        collisions += line["event"] == "collision";
    EXPECT_EQ(final["collisions"], collisions);
    for (const auto& ball : final["balls"])
        EXPECT_EQ(ball["velocity"], Json::array({0, 0, 0})) << ball;

    EXPECT_EQ(runRackmoorTool("sim --break --seed 1", false).output, run.output);
    EXPECT_EQ(runRackmoorTool("sim --break --seed 1 --mute", false).output, run.output) << "--mute is accepted";
    EXPECT_NE(runRackmoorTool("sim --break --seed 1 --tick 16", false).output, run.output);
}

TEST(SimCommand, PrintsEachCollisionAndPocketingOfAScenario)
{
    TemporaryFolder folder;
    const auto file = folder.write("shot.json", R"({
        "balls": [{"name": "striker", "position": [0, 0], "velocity": [0, 3.45]},
                  {"name": "target", "position": [0, 2]},
                  {"name": "dropping", "position": [-5, 0], "velocity": [-2.45, 0]}],
        "tickMilliseconds": 1000, "duration": 1})");
    const auto run = runRackmoorTool("sim '" + file.string() + "'", true);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;

    EXPECT_EQ(lines[0]["event"], "pocket");
    EXPECT_EQ(lines[0]["ball"], "dropping");
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.34, 1e-12);
    EXPECT_EQ(lines[1]["event"], "collision");
    EXPECT_EQ(lines[1]["balls"], Json::array({"striker", "target"}));
    EXPECT_NEAR(lines[1]["time"].get<double>(), 1.36 / 3, 1e-12);

    const Json& final = lines[2];
    EXPECT_EQ(final["event"], "final");
    EXPECT_EQ(final["time"], 1.0);
    EXPECT_EQ(final["ticks"], 1);
    EXPECT_EQ(final["atRest"], false);
    EXPECT_EQ(final["collisions"], 1);
    EXPECT_EQ(final["cushionContacts"], 1);
    EXPECT_EQ(final["balls"][0]["name"], "striker");
    EXPECT_EQ(final["balls"][0]["pocketed"], false);
    EXPECT_NEAR(final["balls"][1]["velocity"][1].get<double>(), 2.8, 1e-12);
    EXPECT_EQ(final["balls"][2]["pocketed"], true);
    EXPECT_EQ(final["balls"][2]["velocity"], Json::array({0, 0, 0}));
}

TEST(SimCommand, RefusesABadScenarioNamingTheFileAndTheFault)
{
    TemporaryFolder folder;
    const auto file = folder.write("bad.json", R"({"balls": [{"name": "a", "position": [0, 0], "velocity": [0]}]})");
    const auto run = runRackmoorTool("sim '" + file.string() + "'", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "rackmoor-tool sim: bad scenario: " + file.string() +
                              ": balls[0].velocity: not [x, y] or [x, y, z]\n");

    const auto missing = runRackmoorTool("sim '" + (folder.path() / "none.json").string() + "'", true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("cannot read file"), std::string::npos) << missing.output;
}

TEST(SimCommand, RefusesArgumentsItCannotUse)
{
    for (const char* arguments : {"sim", "sim --break a.json", "sim a.json b.json", "sim a.json --seed 3",
                                  "sim --break --seed x", "sim --break --seed -1", "sim --break --tick 0",
                                  "sim --break --tick 2000", "sim --break --tick", "sim --brake"}) {
        const auto run = runRackmoorTool(arguments, true);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
}

} // namespace
