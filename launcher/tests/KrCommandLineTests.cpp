#include "launcher/KrCommandLine.h"

#include <gtest/gtest.h>

#include <string>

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
