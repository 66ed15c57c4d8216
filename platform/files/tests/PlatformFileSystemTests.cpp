#include "platform/files/PlatformFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(ExecutableDirectory, HoldsThisTestProgram)
{
#ifdef _WIN32
    const char* program = "platform_files_tests.exe";
#else
    const char* program = "platform_files_tests";
#endif
    EXPECT_TRUE(fs::is_regular_file(fs::path(platform::FileSystem::executableDirectory()) / program));
}

TEST(PrivateTemporaryFolder, IsNewEmptyAndOwnedByTheUserAlone)
{
    const auto first = platform::FileSystem::makePrivateTemporaryFolder("rackmoor-test-");
    const auto second = platform::FileSystem::makePrivateTemporaryFolder("rackmoor-test-");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const auto& folder : {*first, *second}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
        EXPECT_EQ(fs::canonical(fs::path(folder).parent_path()), fs::canonical(fs::temp_directory_path())) << folder;
        EXPECT_EQ(fs::path(folder).filename().string().rfind("rackmoor-test-", 0), 0u) << folder;
#ifndef _WIN32
        EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << folder;
#endif
        fs::remove(folder);
    }
}

TEST(PathKind, OnlyAFileOnDiskIsPlain)
{
    const auto folder = platform::FileSystem::makePrivateTemporaryFolder("rackmoor-test-");
    ASSERT_TRUE(folder);
    const fs::path file = fs::path(*folder) / "sound.wav";
    std::ofstream(file) << "RIFF";
#ifdef _WIN32
    const char* device = "NUL";
#else
    const char* device = "/dev/zero";
#endif
    const struct {
        std::string path;
        platform::PathKind kind;
    } cases[] = {
        {file.string(), platform::PathKind::plainFile},
        {*folder, platform::PathKind::other},
        {device, platform::PathKind::other},
        {(fs::path(*folder) / "missing.wav").string(), platform::PathKind::missing},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(platform::FileSystem::kindOf(path), kind) << path;
    fs::remove_all(*folder);
}

} // namespace
