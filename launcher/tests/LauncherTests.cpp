#include "launcher/KrLauncherStatus.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Run {
    int status = -1;
    std::string output;
};

/// Runs `program` with `arguments` (already quoted for the shell), with
/// `environment` settings before it; standard error joins the output.
Run run(const std::string& environment, const fs::path& program, const std::string& arguments)
{
    const std::string command = "env " + environment + " '" + program.string() + "' " + arguments + " 2>&1";
    Run result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// Without a display, so that no dialog waits for a click.
Run runWithoutDisplay(const fs::path& program, const std::string& arguments = {})
{
    return run("-u DISPLAY -u WAYLAND_DISPLAY", program, arguments);
}

/// A copy of the launcher in `folder`, with the library `runtime` beside it
/// when one is given.
fs::path launcherIn(const fs::path& folder, const fs::path& runtime = {})
{
    fs::create_directories(folder);
    const fs::path launcher = folder / "rackmoor";
    fs::copy_file(RACKMOOR_LAUNCHER_PATH, launcher);
    if (!runtime.empty())
        fs::copy_file(runtime, folder / "librackmoor-runtime.so");
    return launcher;
}

TEST(Launcher, AloneInAnEmptyFolderReportsTheMissingRuntime)
{
    TemporaryFolder folder;
    const auto run = runWithoutDisplay(launcherIn(folder.path() / "bin"));
    EXPECT_EQ(run.status, KrLauncherStatus::runtimeNotFound);
    EXPECT_NE(run.output.find("Rackmoor: The Rackmoor runtime is required to run this application, but could not be "
                              "found.\nIt was looked for as librackmoor-runtime.so in "
                  + (folder.path() / "bin").string() + ", in " + (folder.path() / "lib" / "rackmoor").string()
                  + " and on the system's library path."),
        std::string::npos)
        << run.output;
}

TEST(Launcher, RuntimeWithoutTheEntryPointGivesTheSystemsReason)
{
    TemporaryFolder folder;
    const auto run = runWithoutDisplay(launcherIn(folder.path(), RACKMOOR_RUNTIME_WITHOUT_ENTRY_PATH));
    EXPECT_EQ(run.status, KrLauncherStatus::runtimeUnusable);
    EXPECT_NE(run.output.find("The Rackmoor runtime is required to run this application, but could not be loaded.\n"
                              "The error was: "),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("rackmoorRuntimeStart"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Please ensure that the application is correctly installed"), std::string::npos);
}

TEST(Launcher, RuntimeThatIsNoLibraryIsUnusableNotMissing)
{
    TemporaryFolder folder;
    folder.write("lib/rackmoor/librackmoor-runtime.so", "not a library");
    const auto run = runWithoutDisplay(launcherIn(folder.path() / "bin"));
    EXPECT_EQ(run.status, KrLauncherStatus::runtimeUnusable);
    EXPECT_NE(run.output.find("librackmoor-runtime.so"), std::string::npos) << run.output;
}

TEST(Launcher, RuntimeInLibRackmoorRunsTheGameAndItsStatusComesBack)
{
    TemporaryFolder folder;
    fs::create_directories(folder.path() / "lib" / "rackmoor");
    fs::copy_file(RACKMOOR_RUNTIME_PATH, folder.path() / "lib" / "rackmoor" / "librackmoor-runtime.so");
    const auto launcher = launcherIn(folder.path() / "bin");

    const auto version = runWithoutDisplay(launcher, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "rackmoor " RACKMOOR_VERSION "\n");
    // The game's own status for a refused command line, passed on unchanged.
    EXPECT_EQ(runWithoutDisplay(launcher, "--no-such-option").status, 2);
}

TEST(Launcher, HandsOnTheArgumentsOneByOne)
{
    // An argument with a space stays one argument: the game refuses it
    // whole, naming it as given.
    const auto run = runWithoutDisplay(RACKMOOR_GAME_PATH, "'--no such'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--no such"), std::string::npos) << run.output;
}

TEST(Launcher, FindsItsRuntimeFromAPathLongerThan259Characters)
{
    TemporaryFolder folder;
    fs::path deep = folder.path();
    while (deep.string().size() < 400)
        deep /= "a-rather-long-folder-name";
    const auto run = runWithoutDisplay(launcherIn(deep, RACKMOOR_RUNTIME_PATH), "--version");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_GT((deep / "rackmoor").string().size(), 259u);
}

} // namespace
