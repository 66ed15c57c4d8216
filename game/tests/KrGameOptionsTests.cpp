#include "game/KrGameOptions.h"

#include <gtest/gtest.h>

namespace {

using Outcome = KrGameOptions::Outcome;

KrGameOptions parse(std::vector<std::string> tail)
{
    tail.insert(tail.begin(), "rackmoor");
    return KrGameOptions::parse(tail);
}

TEST(GameOptions, NoOptionsPlaysWithDefaults)
{
    const auto options = parse({});
    EXPECT_EQ(options.outcome, Outcome::play);
    EXPECT_FALSE(options.dataFolder);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.timedemo);
    EXPECT_EQ(options.toolkitArguments, std::vector<std::string>{"rackmoor"});
}

TEST(GameOptions, OwnOptionsAreTaken)
{
    const auto options = parse({"--data", "/srv/VU3D", "--seed", "42", "--mute", "--timedemo",
                                "--screenshot", "end.png", "--timings"});
    EXPECT_EQ(options.outcome, Outcome::play);
    EXPECT_EQ(options.dataFolder, "/srv/VU3D");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.mute);
    EXPECT_TRUE(options.timedemo);
    EXPECT_EQ(options.screenshot, "end.png");
    EXPECT_TRUE(options.timings);
}

TEST(GameOptions, ToolkitOptionsPassToQtInTheirOrder)
{
    const auto options = parse({"-geometry", "800x600+10+20", "--mute", "-reverse"});
    EXPECT_EQ(options.outcome, Outcome::play);
    EXPECT_EQ(options.toolkitArguments, (std::vector<std::string>{"rackmoor", "-geometry", "800x600+10+20", "-reverse"}));
}

TEST(GameOptions, HelpAndVersion)
{
    EXPECT_EQ(parse({"--help"}).outcome, Outcome::showHelp);
    EXPECT_EQ(parse({"-h"}).outcome, Outcome::showHelp);
    EXPECT_EQ(parse({"--version"}).outcome, Outcome::showVersion);
}

TEST(GameOptions, BadCommandLinesAreRefusedWithTheReason)
{
    const struct {
        std::vector<std::string> tail;
        std::string problem;
    } cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"-fullscreen"}, "unknown option \"-fullscreen\""},
        {{"level2"}, "unknown option \"level2\""},
        {{"--data"}, "--data needs a folder"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"12x\""},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png"}, "--screenshot works with --timedemo"},
        {{"-geometry"}, "-geometry needs a value"},
    };
    for (const auto& c : cases) {
        const auto options = parse(c.tail);
        EXPECT_EQ(options.outcome, Outcome::refused) << c.tail.front();
        EXPECT_EQ(options.problem, c.problem);
    }
}

TEST(GameOptions, LargestSeedIsTaken)
{
    EXPECT_EQ(parse({"--seed", "18446744073709551615"}).seed, 18446744073709551615u);
}

} // namespace
