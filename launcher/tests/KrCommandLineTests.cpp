#include "launcher/KrCommandLine.h"
#include "launcher/KrShowCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TailCase {
    const char* name;
    std::string commandLine;
    std::string tail;
};

class CommandLineTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTail, SkipsTheProgramNameAndTheBlanksAfterIt)
{
    EXPECT_EQ(KrCommandLine::tailOf(GetParam().commandLine), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTail,
    testing::Values(
        TailCase{"QuotedNameTwoSpaces", "\"C:\\Games\\rackmoor.exe\"  -x", "-x"},
        TailCase{"UnquotedNameAlone", "rackmoor.exe", ""},
        TailCase{"UnclosedQuoteTakesTheWholeLine", "\"C:\\Games\\rack moor.exe -x", ""},
        TailCase{"EmptyLine", "", ""},
        TailCase{"QuotedNameWithSpaces", "\"C:\\Program Files\\rackmoor.exe\" --data D", "--data D"},
        // The tail begins right after the closing quote: no blank needed.
        TailCase{"QuoteFollowedDirectly", "\"rackmoor\"-x", "-x"},
        TailCase{"UnquotedNameStopsAtTab", "rackmoor\t\t-x", "-x"},
        // A quote inside an unquoted name does not start a quoted part.
        TailCase{"QuoteInsideUnquotedName", "rack\"moor -x", "-x"},
        // Control characters count as blanks; blanks inside the tail stay.
        TailCase{"ControlCharactersSkipped", "rackmoor \x01\x1f -a  b ", "-a  b "},
        TailCase{"NameOfBlanksOnly", "  -x", "-x"},
        TailCase{"QuotedEmptyName", "\"\" -x", "-x"},
        // Characters above 0x7f belong to the name.
        TailCase{"NonAsciiName", "r\xe9gle.exe -x", "-x"}),
    [](const testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct ArgumentsCase {
    const char* name;
    std::string tail;
    std::vector<std::string> arguments;
};

class CommandLineArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineArguments, SplitAsWindowsProgramsSplitTheirs)
{
    EXPECT_EQ(KrCommandLine::argumentsOf(GetParam().tail), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineArguments,
    testing::Values(
        ArgumentsCase{"Empty", "", {}},
        ArgumentsCase{"BlanksOnly", " \t ", {}},
        ArgumentsCase{"SpacesAndTabsSeparate", "--seed  7\t--mute ", {"--seed", "7", "--mute"}},
        ArgumentsCase{"QuotedPartKeepsItsSpaces", "--data \"C:\\My Games\\VU3D\"", {"--data", "C:\\My Games\\VU3D"}},
        ArgumentsCase{"QuotesJoinWithTheTextAround", "a\"b c\"d e", {"ab cd", "e"}},
        ArgumentsCase{"EmptyQuotesAreAnEmptyArgument", "\"\" x", {"", "x"}},
        ArgumentsCase{"UnclosedQuoteRunsToTheEnd", "\"a b", {"a b"}},
        ArgumentsCase{"TwoQuotesInsideAQuotedPartGiveOne", "\"a\"\"b\" c", {"a\"b", "c"}},
        // Backslashes count only before a double quote.
        ArgumentsCase{"PlainBackslashes", "C:\\a\\\\b\\", {"C:\\a\\\\b\\"}},
        ArgumentsCase{"EscapedQuote", "a\\\"b", {"a\"b"}},
        ArgumentsCase{"EvenBackslashesBeforeAQuoteHalveAndQuote", "\"a\\\\\" b", {"a\\", "b"}},
        ArgumentsCase{"OddBackslashesBeforeAQuoteHalveAndKeepIt", "a\\\\\\\"b", {"a\\\"b"}},
        ArgumentsCase{"QuotedPathEndingInABackslash", "\"C:\\dir\\\\\"", {"C:\\dir\\"}}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(ShowCommand, MinimisedOrMaximisedWhenAskedElseNormal)
{
    using platform::WindowState;
    const struct {
        int showCommand;
        WindowState state;
    } cases[] = {{0, WindowState::normal}, {1, WindowState::normal}, {2, WindowState::minimised},
        {3, WindowState::maximised}, {4, WindowState::normal}, {5, WindowState::normal}, {6, WindowState::minimised},
        {7, WindowState::minimised}, {8, WindowState::normal}, {9, WindowState::normal}, {10, WindowState::normal},
        {11, WindowState::minimised}, {12, WindowState::normal}};
    for (const auto& c : cases)
        EXPECT_EQ(KrShowCommand::windowState(c.showCommand), c.state) << c.showCommand;
}

} // namespace
