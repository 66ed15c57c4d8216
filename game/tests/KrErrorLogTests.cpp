#include "foundation/KrError.h"
#include "game/KrErrorLog.h"
#include "testing/FileContents.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

// Outside an unnamed namespace: only functions the program exports have names.
namespace error_log_test {
__attribute__((noinline)) void raiseFromHere()
{
    throw KrError("The file is damaged", "table.geo");
}
} // namespace error_log_test

namespace {

TEST(ErrorLog, QuotesDoubleEmbeddedQuotes)
{
    const struct {
        std::string_view text;
        std::string quoted;
    } cases[] = {
        {"", "''"},
        {"plain", "'plain'"},
        {"it's", "'it''s'"},
        {"''", "''''''"},
        {"'edge'", "'''edge'''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KrErrorLog::quoted(c.text), c.quoted) << c.text;
}

TEST(ErrorLog, RecordHasTheLayoutWithCrLfLineEnds)
{
    KrErrorLog::Record record;
    record.time = "21:03:12";
    record.date = "12/13/26";
    record.handlerClass = "KrPoolSessionMgr";
    record.kind = "KrError";
    record.description = "can't open 'readme.htm'";
    record.frames = {"f() (rackmoor)", "g() (rackmoor)"};
    EXPECT_EQ(record.text(),
              "21:03:12, 12/13/26: Unhandled exception in KrPoolSessionMgr - "
              "a KrError('can''t open ''readme.htm'''):\r\n"
              "\t'can''t open ''readme.htm'''\r\n"
              "\r\n"
              "f() (rackmoor)\r\n"
              "g() (rackmoor)\r\n\r\n\r\n");
}

TEST(ErrorLog, KindTakesItsArticle)
{
    KrErrorLog::Record record;
    record.kind = "std::out_of_range";
    EXPECT_NE(record.text().find(" - a std::out_of_range(''):"), std::string::npos);
    record.kind = "Error";
    EXPECT_NE(record.text().find(" - an Error(''):"), std::string::npos);
}

TEST(ErrorLog, RecordOfAnErrorTracesWhereItWasRaised)
{
    try {
        error_log_test::raiseFromHere();
        FAIL();
    } catch (const std::exception& error) {
        const auto record = KrErrorLog::recordFor(error, "KrPoolSessionMgr");
        EXPECT_EQ(record.kind, "KrError");
        EXPECT_EQ(record.description, "The file is damaged: table.geo");
        EXPECT_EQ(record.handlerClass, "KrPoolSessionMgr");
        EXPECT_FALSE(record.time.empty());
        EXPECT_FALSE(record.date.empty());
        ASSERT_FALSE(record.frames.empty());
        EXPECT_LE(record.frames.size(), 50u);
#ifdef _WIN32
        // Windows names a program's own frames by module and offset.
        const std::string raisingFrame = "(game_tests.exe+0x";
#else
        const std::string raisingFrame = "raiseFromHere";
#endif
        EXPECT_TRUE(std::any_of(record.frames.begin(), record.frames.end(),
                                [&](const std::string& frame) { return frame.find(raisingFrame) != std::string::npos; }));
    }
}

TEST(ErrorLog, AppendingCreatesTheLogThenAddsToIt)
{
    TemporaryFolder folder;
    const auto log = folder.path() / std::string(KrErrorLog::fileName);
    KrErrorLog::Record first;
    first.description = "first";
    KrErrorLog::Record second;
    second.description = "second";

    KrErrorLog::append(log, first);
    EXPECT_EQ(fileContents(log), first.text());
    KrErrorLog::append(log, second);
    EXPECT_EQ(fileContents(log), first.text() + second.text());
}

TEST(ErrorLog, ALogThatCannotBeWrittenIsLeftSilently)
{
    TemporaryFolder folder;
    // A folder where the log should be cannot be opened as a file.
    const auto log = folder.makeFolder("poolerr.log");
    EXPECT_NO_THROW(KrErrorLog::append(log, KrErrorLog::Record{}));
    EXPECT_TRUE(std::filesystem::is_directory(log));
}

} // namespace
