#include "platform/files/PlatformFileSystem.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

/// Sets an environment variable for the life of the object, then restores it.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
        if (const char* was = ::getenv(name_.c_str()))
            previous_ = was;
        assign(value);
    }
    ~ScopedVariable() { assign(previous_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void assign(const std::optional<std::string>& value)
    {
#ifdef _WIN32
        _putenv_s(name_.c_str(), value.value_or("").c_str());
#else
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> previous_;
};

TEST(SettingsFolder, IsWhereTheSystemKeepsTheUsersSettings)
{
#ifdef _WIN32
    const ScopedVariable appData("APPDATA", "C:\\Users\\pat\\AppData\\Roaming");
    EXPECT_EQ(platform::FileSystem::settingsFolder("Rackmoor"), "C:\\Users\\pat\\AppData\\Roaming\\Rackmoor");
#else
    struct Case {
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/tmp/config", "/home/pat", "/tmp/config/rackmoor"},
        {std::nullopt, "/home/pat", "/home/pat/.config/rackmoor"},
        {"", "/home/pat", "/home/pat/.config/rackmoor"},
        {"relative/config", "/home/pat", "/home/pat/.config/rackmoor"},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& [configHome, home, expected] : cases) {
        SCOPED_TRACE(configHome.value_or("(unset)") + ", " + home.value_or("(unset)"));
        const ScopedVariable configHomeVariable("XDG_CONFIG_HOME", configHome);
        const ScopedVariable homeVariable("HOME", home);
        EXPECT_EQ(platform::FileSystem::settingsFolder("Rackmoor"), expected);
    }
#endif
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
