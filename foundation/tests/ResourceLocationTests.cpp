#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrLogicalDrive.h"
#include "foundation/KrVu3d.h"
#include "platform/files/PlatformFileSystem.h"
#include "platform/process/Environment.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// A path with '/' written as the platform's separator, as the lookup answers it.
std::string native(const fs::path& path)
{
    return fs::path(path).make_preferred().string();
}

/// A data folder laid out in a temporary tree, made the data root for the test.
class ResourceLookup : public ::testing::Test {
protected:
    void SetUp() override { KrVu3d::setDataFolder(tree.path().string()); }
    void TearDown() override { KrVu3d::setDataFolder(std::nullopt); }

    TemporaryFolder tree;
};

TEST_F(ResourceLookup, CategoryPathsLieBelowTheRoot)
{
    const std::string root = tree.path().string() + "/";
    EXPECT_EQ(KrVu3d::rootPath(), native(root));
    EXPECT_EQ(KrVu3d::bitmapPath(), native(root + "BITMAPS/"));
    EXPECT_EQ(KrVu3d::geometryPath(), native(root + "GEOMETRY/"));
    EXPECT_EQ(KrVu3d::partPath(), native(root + "Parts/"));
    EXPECT_EQ(KrVu3d::wavPath(), native(root + "WAVS/"));
    EXPECT_EQ(KrVu3d::krResourcesPath(), native(root + "resources/KR Resources/"));
}

TEST_F(ResourceLookup, FolderNamesMatchWithoutRegardToCase)
{
    tree.makeFolder("bitmaps/Wood");
    auto folder = KrVu3d::bitmapDirectory();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->name(), "bitmaps") << "named as spelled on disk";
    EXPECT_EQ(folder->defaultFileExtension(), "bmp");
    auto wood = KrLogicalDrive::directoryAtPath(native(tree.path() / "BITMAPS/WOOD/"));
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->fullyQualifiedName(), native(tree.path() / "bitmaps" / "Wood"));
}

TEST_F(ResourceLookup, AMissingFolderIsNoSuchPath)
{
    try {
        KrVu3d::geometryDirectory();
        FAIL() << "expected an error";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "no such path");
        EXPECT_NE(error.detail().find("GEOMETRY"), std::string::npos) << error.what();
    }
}

TEST_F(ResourceLookup, APathOffEveryDriveGivesNoDirectory)
{
    EXPECT_EQ(KrLogicalDrive::directoryAtPath("relative/path/"), nullptr);
    EXPECT_EQ(KrLogicalDrive::directoryAtPath(""), nullptr);
}

TEST_F(ResourceLookup, FilesAreFoundByNameAnywhereBelowTheirFolder)
{
    tree.write("BITMAPS/sub/deeper/Cue.BMP", "x");
    auto file = KrVu3d::bitmapDirectory()->findFile("cue.bmp");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fullyQualifiedName(), native(tree.path() / "BITMAPS/sub/deeper/Cue.BMP"))
        << "the path names the file as spelled on disk";
    EXPECT_EQ(KrVu3d::bitmapDirectory()->findPathTo("CUE.bmp"), native(tree.path() / "BITMAPS/sub/deeper"));
    EXPECT_EQ(KrVu3d::bitmapDirectory()->findFile("missing.bmp"), nullptr);
    EXPECT_EQ(KrVu3d::bitmapDirectory()->findPathTo("missing.bmp"), std::nullopt);
}

TEST_F(ResourceLookup, AFoldersOwnFilesComeBeforeItsSubfolders)
{
    tree.write("BITMAPS/a/cue.bmp");
    tree.write("BITMAPS/cue.bmp");
    EXPECT_EQ(KrVu3d::bitmapDirectory()->findPathTo("cue.bmp"), native(tree.path() / "BITMAPS"));
}

TEST_F(ResourceLookup, SubfoldersAreSearchedDepthFirstInNameOrder)
{
    // "b/x/cue.bmp" is deeper than "c/cue.bmp" but its branch comes first;
    // "B2" sorts after "b" without regard to case.
    tree.write("WAVS/c/cue.bmp");
    tree.write("WAVS/B2/cue.bmp");
    tree.write("WAVS/b/x/cue.bmp");
    tree.write("WAVS/a/other.wav");
    EXPECT_EQ(KrVu3d::wavDirectory()->findPathTo("cue.bmp"), native(tree.path() / "WAVS/b/x"));
}

TEST_F(ResourceLookup, AFolderIsNeverTakenForAFile)
{
    tree.makeFolder("Parts/room.stb");
    tree.write("Parts/z/room.stb");
    EXPECT_FALSE(KrVu3d::partDirectory()->containsFileNamed("room.stb"));
    EXPECT_EQ(KrVu3d::partDirectory()->findPathTo("room.stb"), native(tree.path() / "Parts/z"));
}

TEST_F(ResourceLookup, LinkLoopsDoNotMakeTheSearchEndless)
{
    tree.makeFolder("GEOMETRY/a");
    std::error_code linkError;
    fs::create_directory_symlink(tree.path() / "GEOMETRY", tree.path() / "GEOMETRY/a/loop", linkError);
    if (linkError)
        GTEST_SKIP() << "the system makes no links here: " << linkError.message();
    tree.write("GEOMETRY/z/table.geo");
    EXPECT_EQ(KrVu3d::geometryDirectory()->findPathTo("table.geo"), native(tree.path() / "GEOMETRY/z"));
    EXPECT_EQ(KrVu3d::geometryDirectory()->findPathTo("nowhere.geo"), std::nullopt);
}

TEST_F(ResourceLookup, ListingsSeparateFilesAndFolders)
{
    tree.write("Parts/b.stb");
    tree.write("Parts/A.stb");
    tree.makeFolder("Parts/inner");
    auto parts = KrVu3d::partDirectory();
    auto files = parts->getFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->name(), "A.stb");
    EXPECT_EQ(files[1]->name(), "b.stb");
    std::ostringstream printed;
    printed << *files[0];
    EXPECT_EQ(printed.str(), "a KrFile (A.stb)");
    auto folders = parts->getSubdirectories();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0]->name(), "inner");
    EXPECT_EQ(folders[0]->defaultFileExtension(), "stb") << "subfolders inherit the default extension";
    EXPECT_FALSE(folders[0]->isRoot());
}

TEST(ResourceRoot, TheEnvironmentVariableNamesTheDataFolderUnlessTheOptionDoes)
{
    TemporaryFolder fromEnvironment, fromOption;
    platform::Environment::set(KrVu3d::dataEnvironmentVariable, fromEnvironment.path().string());
    EXPECT_EQ(KrVu3d::rootPath(), native(fromEnvironment.path().string() + "/"));
    KrVu3d::setDataFolder(fromOption.path().string() + "/");
    EXPECT_EQ(KrVu3d::rootPath(), native(fromOption.path().string() + "/"));
    KrVu3d::setDataFolder(std::nullopt);
    platform::Environment::unset(KrVu3d::dataEnvironmentVariable);
}

TEST(ResourceRoot, ByDefaultTheDataFolderIsVu3dBesideTheExecutable)
{
    platform::Environment::unset(KrVu3d::dataEnvironmentVariable);
    const std::string executableFolder = platform::FileSystem::executableDirectory();
    EXPECT_EQ(KrLogicalDrive::startupDriveAndDirectoryString(), executableFolder);
    EXPECT_EQ(KrVu3d::rootPath(), native(executableFolder + "/VU3D/"));
}

#ifdef _WIN32
TEST(LogicalDrives, AreTheDriveLettersAndAreKeptUntilReset)
{
    const auto& drives = KrLogicalDrive::availableDrives();
    ASSERT_FALSE(drives.empty());
    for (const auto& drive : drives) {
        ASSERT_EQ(drive->letter().size(), 1u);
        EXPECT_TRUE(drive->letter()[0] >= 'A' && drive->letter()[0] <= 'Z') << drive->letter();
    }
    const auto c = std::find_if(drives.begin(), drives.end(), [](const auto& drive) { return drive->letter() == "C"; });
    ASSERT_NE(c, drives.end());
    auto root = (*c)->getRootDirectory();
    EXPECT_TRUE(root->isRoot());
    EXPECT_EQ(root->fullyQualifiedName(), "C:");
#else
TEST(LogicalDrives, TheRootIsTheOneDriveAndIsKeptUntilReset)
{
    const auto& drives = KrLogicalDrive::availableDrives();
    ASSERT_EQ(drives.size(), 1u);
    auto root = drives.front()->getRootDirectory();
    EXPECT_TRUE(root->isRoot());
    EXPECT_EQ(root->name(), "");
#endif
    EXPECT_EQ(&KrLogicalDrive::availableDrives(), &drives);
    const auto first = drives.front();
    KrLogicalDrive::resetCaches();
    EXPECT_NE(KrLogicalDrive::availableDrives().front(), first);
}

} // namespace
