#include "foundation/KrCommandLineParser.h"

#include <gtest/gtest.h>

namespace {

enum class Colour { red, green };

/// A parser of every kind of option, and what it fills.
struct Fixture {
    bool quiet = false;
    std::optional<std::string> data;
    std::optional<int> count;
    std::optional<double> tick;
    Colour colour = Colour::red;
    std::string file;
    KrCommandLineParser parser{"usage: demo FILE [OPTIONS]\n", "Does nothing.\n"};

    Fixture()
    {
        parser.flag("--quiet", quiet, "say nothing");
        parser.text("--data", "DIR", "a folder", data, "the data folder");
        parser.number("--count", "N", count, 1, 1000, "how many");
        parser.number("--tick", "MS", tick, 0.1, 1000.0, "the tick\nin milliseconds");
        parser.choice("--colour", "C", colour, {{"red", Colour::red}, {"green", Colour::green}}, "the colour");
        parser.positional("FILE", file, "the file");
    }
};

TEST(CommandLineParser, TakesOptionsInAnyOrderTheLastOneCounting)
{
    Fixture f;
    EXPECT_TRUE(f.parser.parse({"--count", "3", "a.txt", "--quiet", "--data", "/d", "--count", "1000",
                                "--tick", "0.1", "--colour", "green"}));
    EXPECT_TRUE(f.quiet);
    EXPECT_EQ(f.data, "/d");
    EXPECT_EQ(f.count, 1000);
    EXPECT_EQ(f.tick, 0.1);
    EXPECT_EQ(f.colour, Colour::green);
    EXPECT_EQ(f.file, "a.txt");
}

TEST(CommandLineParser, NegativeNumbersAreValuesNotOptions)
{
    KrCommandLineParser parser("usage: demo\n", "");
    std::optional<int> offset;
    parser.number("--offset", "N", offset, -5, 5, "an offset");
    EXPECT_TRUE(parser.parse({"--offset", "-5"}));
    EXPECT_EQ(offset, -5);
}

TEST(CommandLineParser, RefusesInOneStyle)
{
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {{"a", "--count", "0"}, "--count: 0 is not in 1..1000"},
        {{"a", "--count", "1001"}, "--count: 1001 is not in 1..1000"},
        {{"a", "--count", "12x"}, "--count: 12x is not in 1..1000"},
        {{"a", "--count", " 5"}, "--count:  5 is not in 1..1000"},
        {{"a", "--count", "2.5"}, "--count: 2.5 is not in 1..1000"},
        {{"a", "--tick", "0.09"}, "--tick: 0.09 is not in 0.1..1000"},
        {{"a", "--tick", "1000.5"}, "--tick: 1000.5 is not in 0.1..1000"},
        {{"a", "--tick", "nan"}, "--tick: nan is not in 0.1..1000"},
        {{"a", "--tick", "inf"}, "--tick: inf is not in 0.1..1000"},
        {{"a", "--colour", "blue"}, "--colour: blue is not one of red, green"},
        {{"a", "--count"}, "--count needs a number"},
        {{"a", "--data"}, "--data needs a folder"},
        {{"a", "--data", "--quiet"}, "--data needs a folder"},
        {{"a", "--colour"}, "--colour needs one of red, green"},
        {{"a", "--loud"}, "unknown option \"--loud\""},
        {{"a", "-x"}, "unknown option \"-x\""},
        {{"a", "b"}, "unexpected argument \"b\""},
        {{"--quiet"}, "missing FILE"},
    };
    for (const auto& c : cases) {
        Fixture f;
        try {
            f.parser.parse(c.arguments);
            ADD_FAILURE() << "taken: " << c.problem;
        } catch (const KrCommandLineRefusal& refusal) {
            EXPECT_EQ(std::string(refusal.what()), c.problem);
        }
    }
}

TEST(CommandLineParser, HelpIsAskedForWithoutTheArguments)
{
    for (const auto& help : {"--help", "-h"}) {
        Fixture f;
        EXPECT_FALSE(f.parser.parse({help})) << help;
    }
    Fixture f;
    EXPECT_THROW(f.parser.parse({"--help", "--count", "0"}), KrCommandLineRefusal) << "a bad value still counts";
}

TEST(CommandLineParser, HelpListsEveryOptionWithItsMeaning)
{
    Fixture f;
    f.parser.helpLine("-other X", "taken by another program");
    EXPECT_EQ(f.parser.help(), "usage: demo FILE [OPTIONS]\n"
                               "\n"
                               "Does nothing.\n"
                               "\n"
                               "arguments:\n"
                               "  FILE                the file\n"
                               "\n"
                               "options:\n"
                               "  --quiet             say nothing\n"
                               "  --data DIR          the data folder\n"
                               "  --count N           how many\n"
                               "  --tick MS           the tick\n"
                               "                      in milliseconds\n"
                               "  --colour C          the colour\n"
                               "  --help              show this text\n"
                               "  -other X            taken by another program\n");
}

TEST(CommandLineParser, LongNamesPutTheMeaningOnTheNextLine)
{
    KrCommandLineParser parser("usage: demo\n", "");
    std::optional<std::string> value;
    parser.text("--a-long-option", "VALUE", "a value", value, "its meaning");
    EXPECT_NE(parser.help().find("  --a-long-option VALUE\n                      its meaning\n"), std::string::npos)
        << parser.help();
}

TEST(CommandLineParser, OptionalPositionalsMayBeLeftOut)
{
    KrCommandLineParser parser("usage: demo [FILE]\n", "");
    std::optional<std::string> file;
    parser.positional("FILE", file, "the file");
    EXPECT_TRUE(parser.parse({}));
    EXPECT_FALSE(file);
    EXPECT_TRUE(parser.parse({"a"}));
    EXPECT_EQ(file, "a");
}

TEST(CommandLineParser, ACommandTakesWhatFollowsItForItsOwnParser)
{
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> data;
        std::string command;
        std::vector<std::string> rest;
    } cases[] = {
        {{"sim", "--tick", "0", "--help"}, std::nullopt, "sim", {"--tick", "0", "--help"}},
        {{"--data", "/d", "view", "a", "--data", "/e"}, "/d", "view", {"a", "--data", "/e"}},
        {{"pick", "f", "-1", "2"}, std::nullopt, "pick", {"f", "-1", "2"}},
    };
    for (const auto& c : cases) {
        KrCommandLineParser parser("usage: tool COMMAND\n", "");
        std::optional<std::string> data;
        std::string command;
        std::vector<std::string> rest;
        parser.text("--data", "DIR", "a folder", data, "the data folder");
        parser.command("COMMAND", command, rest, "what to do");
        EXPECT_TRUE(parser.parse(c.arguments)) << c.command;
        EXPECT_EQ(data, c.data) << c.command;
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(rest, c.rest) << c.command;
    }
    KrCommandLineParser parser("usage: tool COMMAND\n", "");
    std::string command;
    std::vector<std::string> rest;
    parser.command("COMMAND", command, rest, "what to do");
    EXPECT_FALSE(parser.parse({"--help", "sim"})) << "help before the command is the tool's";
    EXPECT_THROW(parser.parse({}), KrCommandLineRefusal);
    EXPECT_THROW(parser.parse({"--bogus", "sim"}), KrCommandLineRefusal);
}

} // namespace
