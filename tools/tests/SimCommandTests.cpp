#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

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

/// Checks that `actual` has the keys, texts and flags of `recorded` and every
/// number within `tolerance`; `where` names the place in failures.
void expectMatches(const Json& actual, const Json& recorded, double tolerance, const std::string& where)
{
    if (recorded.is_number()) {
        ASSERT_TRUE(actual.is_number()) << where << ": " << actual;
        EXPECT_NEAR(actual.get<double>(), recorded.get<double>(), tolerance) << where;
    } else if (recorded.is_array()) {
        ASSERT_TRUE(actual.is_array() && actual.size() == recorded.size()) << where << ": " << actual;
        for (std::size_t i = 0; i < recorded.size(); ++i)
            expectMatches(actual[i], recorded[i], tolerance, where + "[" + std::to_string(i) + "]");
    } else if (recorded.is_object()) {
        ASSERT_TRUE(actual.is_object() && actual.size() == recorded.size()) << where << ": " << actual;
        for (const auto& [key, value] : recorded.items()) {
            ASSERT_TRUE(actual.contains(key)) << where << ": no " << key;
            expectMatches(actual[key], value, tolerance, where + "." + key);
        }
    } else {
        EXPECT_EQ(actual, recorded) << where;
    }
}

// The physics may be made faster, never different: every recorded break
// (tools/tests/recorded-breaks/seed-N-tick-T.jsonl, made with `rackmoor-tool
// sim --break --seed N --tick T`) plays again with the same events in the
// same order, every time and coordinate within 1e-9.
TEST(SimCommand, SeededBreaksPlayAsRecorded)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(RACKMOOR_RECORDED_BREAKS))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 40u);
    const std::regex name(R"(seed-(\d+)-tick-(\d+)\.jsonl)");
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::smatch match;
        const std::string filename = file.filename().string();
        ASSERT_TRUE(std::regex_match(filename, match, name));
        std::ifstream in(file);
        std::stringstream recorded;
        recorded << in.rdbuf();
        const auto run = runRackmoorTool("sim --break --seed " + match[1].str() + " --tick " + match[2].str(), true);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto lines = linesOf(run.output);
        const auto expected = linesOf(recorded.str());
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectMatches(lines[i], expected[i], 1e-9, "line " + std::to_string(i + 1));
    }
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

TEST(SimCommand, PlaysManySeededBreaksASummaryEachThenTheTotals)
{
    const auto run = runRackmoorTool("sim --breaks 3 --seed 5 --tick 16", false);
    ASSERT_EQ(run.status, 0);
    const auto lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 4u) << run.output;

    int collisions = 0;
    int cushionContacts = 0;
    std::size_t pocketed = 0;
    double smallest = 1e9;
    for (int n = 0; n < 3; ++n) {
        const Json& summary = lines[n];
        SCOPED_TRACE(summary.dump());
        EXPECT_EQ(summary["event"], "summary");
        EXPECT_EQ(summary["seed"], 5 + n);
        EXPECT_EQ(summary["atRest"], true);
        EXPECT_GE(summary["smallestDistance"].get<double>(), 0.64 - 1e-6) << "no ball rests inside another";
        // The same break as sim --break plays it.
        const Json final = linesOf(runRackmoorTool("sim --break --tick 16 --seed " + std::to_string(5 + n), false).output)
                               .back();
        EXPECT_EQ(summary["timeToRest"], final["time"]);
        EXPECT_EQ(summary["collisions"], final["collisions"]);
        EXPECT_EQ(summary["cushionContacts"], final["cushionContacts"]);
        Json names = Json::array();
        for (const auto& ball : final["balls"]) {
            if (ball["pocketed"] == true)
                names.push_back(ball["name"]);
        }
        EXPECT_EQ(summary["pocketed"], names);
        collisions += summary["collisions"].get<int>();
        cushionContacts += summary["cushionContacts"].get<int>();
        pocketed += summary["pocketed"].size();
        smallest = std::min(smallest, summary["smallestDistance"].get<double>());
    }

    const Json& totals = lines[3];
    EXPECT_EQ(totals["event"], "totals");
    EXPECT_EQ(totals["breaks"], 3);
    EXPECT_EQ(totals["seeds"], Json::array({5, 7}));
    EXPECT_EQ(totals["tickMilliseconds"], 16.0);
    EXPECT_EQ(totals["atRest"], 3);
    EXPECT_EQ(totals["collisions"], collisions);
    EXPECT_EQ(totals["cushionContacts"], cushionContacts);
    EXPECT_EQ(totals["pocketed"], pocketed);
    EXPECT_EQ(totals["smallestDistance"], smallest);
    EXPECT_EQ(totals["overlapping"], 0);
    EXPECT_GT(totals["wallClockPerBreakMs"].get<double>(), 0);

    const auto defaults = linesOf(runRackmoorTool("sim --breaks 2", false).output);
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[2]["seeds"], Json::array({1, 2})) << "seeds from 1";
    EXPECT_EQ(defaults[2]["tickMilliseconds"], 1.0) << "the game's tick";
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
                                  "sim --break --tick 2000", "sim --break --tick", "sim --brake", "sim --breaks 0",
                                  "sim --breaks x", "sim --breaks 1000001", "sim --breaks", "sim --breaks 2 --break",
                                  "sim --breaks 2 a.json", "sim --breaks 2 --seed 18446744073709551615"}) {
        const auto run = runRackmoorTool(arguments, true);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
}

} // namespace
