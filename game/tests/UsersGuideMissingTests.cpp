// Built into a program of its own, in a folder away from the user's guide that
// every build writes beside its executables, so that no guide is anywhere.

#include "foundation/KrScopeExit.h"
#include "foundation/KrVu3d.h"
#include "testing/FileContents.h"
#include "testing/GameHarness.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(UsersGuide, FoundNowhereItIsLoggedOnceAsAnErrorAndTheGamePlaysOn)
{
    TemporaryFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const KrScopeExit back([&] { std::filesystem::current_path(previous); });
    {
        GameHarness harness;
        // The scene is loaded; from now on the data folder holds no guide either.
        KrVu3d::setDataFolder(folder.path().string());
        const KrScopeExit restoreData([] { KrVu3d::setDataFolder(std::nullopt); });
        for (const auto& candidate : KrPoolGame::usersGuideCandidates())
            ASSERT_FALSE(std::filesystem::exists(candidate)) << candidate;
        ASSERT_FALSE(KrPoolGame::unpackedUsersGuide()) << "no payload holds one";

        ASSERT_TRUE(harness.game().chooseMenuItem("Help", "User's Guide"));
        const std::string log = fileContents(folder.path() / "poolerr.log");
        EXPECT_EQ(occurrences(log, ": Unhandled exception in KrPoolSessionMgr - "), 1u) << log;
        // An error, not a warning; the log doubles the quote inside quotes.
        EXPECT_NE(log.find("a KrError('The user''s guide could not be opened: The file readme.htm does not exist')"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(harness.game().isOpen());
        EXPECT_TRUE(harness.tickUntilAtRest());
    }
}

} // namespace
