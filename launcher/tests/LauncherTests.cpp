#include "foundation/KrDataArchive.h"
#include "launcher/KrLauncherStatus.h"
#include "launcher/KrPayloadSection.h"
#include "launcher/KrRuntimeLoader.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Run {
    int status = -1;
    std::string output;
};

/// Runs `program` with `arguments` (already quoted for the shell), with
/// `environment` settings before it; standard error joins the output. A run
/// held up (by an error box waiting for a click) is stopped after two minutes.
Run run(const std::string& environment, const fs::path& program, const std::string& arguments)
{
    const std::string command = "timeout 120 env " + environment + " '" + program.string() + "' " + arguments + " 2>&1";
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

/// In the test's display, from `folder`, with no data folder named.
Run runGame(const fs::path& program, const fs::path& folder, const std::string& arguments)
{
    return run("-u RACKMOOR_DATA -C '" + folder.string() + "'", program, arguments);
}

/// A copy of the launcher in `folder`, with the library `runtime` beside it
/// when one is given.
fs::path launcherIn(const fs::path& folder, const fs::path& runtime = {}, const fs::path& launcherFile = RACKMOOR_LAUNCHER_PATH)
{
    fs::create_directories(folder);
    const fs::path launcher = folder / "rackmoor";
    fs::copy_file(launcherFile, launcher);
    if (!runtime.empty())
        fs::copy_file(runtime, folder / "librackmoor-runtime.so");
    return launcher;
}

TEST(RuntimeLoader, SearchesBesideTheProgramThenLibRackmoorAndNoFolderWhenItsPlaceIsUnknown)
{
    EXPECT_EQ(KrRuntimeLoader::folders("/opt/game/bin/rackmoor"),
        (std::vector<fs::path>{"/opt/game/bin", "/opt/game/lib/rackmoor"}));
    EXPECT_EQ(KrRuntimeLoader::folders("bin/rackmoor"), (std::vector<fs::path>{"bin", "lib/rackmoor"}));
    EXPECT_TRUE(KrRuntimeLoader::folders("rackmoor").empty()) << "never relative to the current folder";
    EXPECT_TRUE(KrRuntimeLoader::folders("").empty());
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

std::vector<std::uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackedGame, IsTheLauncherWithItsPayloadOffsetThenTheWholeDataTree)
{
    auto launcher = bytesOf(RACKMOOR_LAUNCHER_PATH);
    const auto game = bytesOf(RACKMOOR_GAME_PATH);
    ASSERT_GT(game.size(), launcher.size());
    KrPayloadSection::writeOffset(launcher, launcher.size());
    EXPECT_TRUE(std::equal(launcher.begin(), launcher.end(), game.begin()));

    const auto payload = KrDataArchive::readFrom(RACKMOOR_GAME_PATH, launcher.size());
    const auto tree = KrDataArchive::readTree(RACKMOOR_DATA_PATH);
    ASSERT_EQ(payload.entries().size(), tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(payload.entries()[i].name, tree[i].name);
        EXPECT_TRUE(std::ranges::equal(payload.entries()[i].contents, tree[i].contents)) << tree[i].name;
    }
}

TEST(PackedGame, PlaysFromItsPayloadWithoutADataFolder)
{
    TemporaryFolder folder;
    const auto game = launcherIn(folder.path() / "game", RACKMOOR_RUNTIME_PATH, RACKMOOR_GAME_PATH);
    const auto result = runGame(game, folder.path(), "--timedemo");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("frames "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("rackmoor:"), std::string::npos) << result.output;
}

TEST(PackedGame, DamagedPayloadIsReportedNamingTheExecutableAndTheDataFolderRead)
{
    struct Damage {
        const char* name;
        std::size_t cutBytes;
        const char* reason;
    };
    for (const auto& damage : {Damage{"truncated", 1, "its header gives"},
             Damage{"cut inside its header", 0, "fewer than its header"}}) {
        TemporaryFolder folder;
        const auto game = launcherIn(folder.path(), RACKMOOR_RUNTIME_PATH, RACKMOOR_GAME_PATH);
        fs::copy(RACKMOOR_DATA_PATH, folder.path() / "VU3D", fs::copy_options::recursive);
        // Cut a byte off the end, or everything of the payload but its first byte.
        const auto size = fs::file_size(game);
        const auto launcherSize = fs::file_size(RACKMOOR_LAUNCHER_PATH);
        fs::resize_file(game, damage.cutBytes ? size - damage.cutBytes : launcherSize + 1);

        const auto result = runGame(game, folder.path(), "--timedemo");
        EXPECT_EQ(result.status, 0) << damage.name << ": " << result.output;
        EXPECT_NE(result.output.find("rackmoor: damaged data payload: the data payload of " + game.string() + ": "),
            std::string::npos)
            << damage.name << ": " << result.output;
        EXPECT_NE(result.output.find(damage.reason), std::string::npos) << damage.name << ": " << result.output;
        EXPECT_NE(result.output.find("reading the data folder " + (folder.path() / "VU3D").string() + "/ instead"),
            std::string::npos)
            << damage.name << ": " << result.output;
    }
}

} // namespace

namespace {

TEST(UnattendedGame, AFailureEndsTheRunWithStatusOneInsteadOfWaitingOnABox)
{
    TemporaryFolder folder;
    const fs::path data = folder.path() / "VU3D";
    fs::copy(RACKMOOR_DATA_PATH, data, fs::copy_options::recursive);
    std::ofstream(data / "Parts" / "roomTable2.stb", std::ios::trunc) << "{ damaged";

    const auto result = runGame(RACKMOOR_GAME_PATH, folder.path(), "--timedemo --data '" + data.string() + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("rackmoor: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("roomTable2.stb"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(folder.path() / "poolerr.log")) << "logged as ever";
}

TEST(UnattendedGame, DataOptionThatNamesNoFolderIsRefusedBeforeAnyWindow)
{
    TemporaryFolder folder;
    std::ofstream(folder.path() / "file") << "not a folder";
    for (const fs::path& named : {folder.path() / "missing", folder.path() / "file"}) {
        const auto result = runWithoutDisplay(RACKMOOR_GAME_PATH, "--timedemo --data '" + named.string() + "'");
        EXPECT_EQ(result.status, 2) << result.output;
        EXPECT_NE(result.output.find("rackmoor: --data \"" + named.string() + "\" is not a folder"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("usage: rackmoor"), std::string::npos) << "as an unknown option is: " << result.output;
    }
}

} // namespace
