#include "foundation/KrDataArchive.h"
#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "foundation/KrVu3d.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string textOf(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

const std::vector<KrDataArchive::File> sampleFiles = {
    {"BITMAPS/ball1.bmp", bytesOf("BM ball one")},
    {"GEOMETRY/table.geo", bytesOf("table")},
    {"resources/KR Resources/rotate.cur", bytesOf("")},
    {"readme.htm", bytesOf("<html>")},
};

void putNumber(Bytes& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the first table entry's fields lie in an archive of sampleFiles.
constexpr std::size_t firstNameLength = KrDataArchive::headerSize;
constexpr std::size_t firstOffset = firstNameLength + 2 + 17;
constexpr std::size_t firstSize = firstOffset + 8;

std::string refusal(Bytes bytes)
{
    try {
        KrDataArchive::read(std::move(bytes), "the payload of /games/rackmoor");
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "damaged data payload");
        EXPECT_EQ(error.detail().rfind("the payload of /games/rackmoor: ", 0), 0u) << error.detail();
        return error.detail();
    }
    return "accepted";
}

TEST(DataArchive, RoundTripsFilesInOrder)
{
    const auto archive = KrDataArchive::read(KrDataArchive::write(sampleFiles), "test");
    ASSERT_EQ(archive.entries().size(), sampleFiles.size());
    for (std::size_t i = 0; i < sampleFiles.size(); ++i) {
        EXPECT_EQ(archive.entries()[i].name, sampleFiles[i].name);
        EXPECT_EQ(textOf(archive.entries()[i].contents), textOf(sampleFiles[i].contents));
    }
}

TEST(DataArchive, FindsAFileBelowItsFolderAsTheDataFolderDoes)
{
    const auto archive = KrDataArchive::read(KrDataArchive::write({
        {"BITMAPS/sub/deeper/cue.bmp", bytesOf("deep")},
        {"BITMAPS/sub/Cue.BMP", bytesOf("shallow")},
        {"GEOMETRY/cue.bmp", bytesOf("elsewhere")},
        {"resources/KR Resources/rotate.cur", bytesOf("cursor")},
        {"readme.htm", bytesOf("guide")},
    }), "test");
    struct Case {
        const char* folder;
        const char* fileName;
        const char* found; // nullptr: none
    };
    for (const Case& c : std::vector<Case>{
             {"BITMAPS", "CUE.bmp", "shallow"},
             {"bitmaps/sub/deeper", "cue.bmp", "deep"},
             {"GEOMETRY", "cue.bmp", "elsewhere"},
             {"BITMAPS", "rotate.cur", nullptr},
             {"resources/kr resources", "ROTATE.CUR", "cursor"},
             {"resources/KR", "rotate.cur", nullptr},
             {"", "readme.htm", "guide"},
             {"", "cue.bmp", "elsewhere"},
             {"BITMAPS", "sub", nullptr},
         }) {
        const auto* entry = archive.fileBelow(c.folder, c.fileName);
        EXPECT_EQ(entry ? textOf(entry->contents) : "none", c.found ? c.found : "none")
            << c.folder << " / " << c.fileName;
    }
    EXPECT_EQ(archive.entriesBelow("bitmaps").size(), 2u);
    EXPECT_EQ(archive.entriesBelow("").size(), 5u);
    EXPECT_TRUE(archive.entriesBelow("BITMAPS/sub/deeper/cue.bmp").empty()) << "a file is no folder";
}

TEST(DataArchive, BeginsWithItsMagicAndRecordsItsWholeSize)
{
    const auto bytes = KrDataArchive::write(sampleFiles);
    EXPECT_EQ(textOf({bytes.data(), 8}), std::string("RKMDATA\x1a"));
    EXPECT_EQ(bytes[8], 1) << "version";
    EXPECT_EQ(bytes[12], static_cast<std::uint8_t>(sampleFiles.size()));
    EXPECT_EQ(bytes[16] | bytes[17] << 8, static_cast<int>(bytes.size()));
}

TEST(DataArchive, PacksEveryPlainFileOfAFolderTree)
{
    TemporaryFolder folder;
    folder.write("VU3D/BITMAPS/b.bmp", "bee");
    folder.write("VU3D/a.txt", "a");
    folder.makeFolder("VU3D/empty");
    const auto archive = KrDataArchive::read(KrDataArchive::write(KrDataArchive::readTree(folder.path() / "VU3D")), "test");
    ASSERT_EQ(archive.entries().size(), 2u);
    EXPECT_EQ(archive.entries()[0].name, "BITMAPS/b.bmp");
    EXPECT_EQ(textOf(archive.entries()[0].contents), "bee");
    EXPECT_EQ(archive.entries()[1].name, "a.txt");
}

TEST(DataArchive, RefusesEveryTruncation)
{
    const auto bytes = KrDataArchive::write(sampleFiles);
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_NE(refusal(Bytes(bytes.begin(), bytes.begin() + size)), "accepted") << size << " bytes";
}

TEST(DataArchive, RefusesDamage)
{
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, "does not begin with the payload's magic bytes"},
        {"other version", [](Bytes& b) { putNumber(b, 8, 2, 4); }, "version 2; version 1 is read"},
        {"bytes after its end", [](Bytes& b) { b.push_back(0); }, "its header gives"},
        {"more files than fit", [](Bytes& b) { putNumber(b, 12, 0xffffffff, 4); }, "more than its table of contents"},
        {"name past the table", [](Bytes& b) { putNumber(b, firstNameLength, 0xffff, 2); }, "runs past its end"},
        {"contents past the end", [](Bytes& b) { putNumber(b, firstSize, b.size(), 8); }, "lie outside it"},
        {"offset past the end", [](Bytes& b) { putNumber(b, firstOffset, b.size() + 1, 8); }, "lie outside it"},
        {"offset plus size wraps around", [](Bytes& b) { putNumber(b, firstSize, ~std::uint64_t(0), 8); },
            "lie outside it"},
        {"contents inside the table", [](Bytes& b) { putNumber(b, firstOffset, 0, 8); }, "lie outside it"},
        {"name leaving the folder", [](Bytes& b) { b[firstNameLength + 2] = '.'; b[firstNameLength + 3] = '.';
             b[firstNameLength + 4] = '/'; }, "leaves its folder"},
        {"name twice", [](Bytes& b) { b[firstNameLength + 2] = 'a'; }, "is there twice"},
    };
    for (const auto& c : cases) {
        // The writer refuses a name twice; the damage makes the first name "aITMAPS/ball1.bmp".
        auto files = sampleFiles;
        files[1].name = "AITMAPS/ball1.bmp";
        auto bytes = KrDataArchive::write(files);
        c.damage(bytes);
        EXPECT_NE(refusal(bytes).find(c.reason), std::string::npos) << c.name << ": " << refusal(bytes);
    }
}

TEST(DataArchive, WriterRefusesNamesTheReaderWouldRefuse)
{
    for (const char* name : {"", "/etc/passwd", "a/../b", "a//b", "a\\b", "a/"})
        EXPECT_THROW(KrDataArchive::write({{name, {}}}), KrError) << name;
    EXPECT_THROW(KrDataArchive::write({{"a.bmp", {}}, {"A.BMP", {}}}), KrError);
}

TEST(DataArchive, ReadsFromAnOffsetOfAFileAndNamesTheFileWhenDamaged)
{
    TemporaryFolder folder;
    const auto archive = KrDataArchive::write(sampleFiles);
    const std::string launcher = "\x7f" "ELF launcher code";
    const auto file = folder.write("rackmoor", launcher + textOf(archive));

    EXPECT_EQ(KrDataArchive::readFrom(file, launcher.size()).entries().size(), sampleFiles.size());
    for (const std::uint64_t offset : {std::uint64_t(0), std::uint64_t(launcher.size() + 1), std::uint64_t(1) << 40}) {
        try {
            KrDataArchive::readFrom(file, offset);
            ADD_FAILURE() << "offset " << offset << " accepted";
        } catch (const KrError& error) {
            EXPECT_NE(error.detail().find("the data payload of " + file.string()), std::string::npos)
                << error.detail();
        }
    }
}

TEST(DataArchive, InstalledAsThePayloadItIsWhereDataFilesAreLookedForFirst)
{
    EXPECT_FALSE(KrVu3d::packedFile(KrVu3d::bitmapFolder, "ball1.bmp")) << "no payload";
    KrVu3d::setPayload(std::make_shared<const KrDataArchive>(KrDataArchive::read(KrDataArchive::write(sampleFiles), "test")));
    const KrScopeExit removePayload([] { KrVu3d::setPayload(nullptr); });
    ASSERT_TRUE(KrVu3d::packedFile(KrVu3d::bitmapFolder, "BALL1.bmp"));
    EXPECT_EQ(textOf(*KrVu3d::packedFile(KrVu3d::bitmapFolder, "ball1.bmp")), "BM ball one");
    EXPECT_TRUE(KrVu3d::packedFile(KrVu3d::krResourcesFolder, "rotate.cur"));
    EXPECT_FALSE(KrVu3d::packedFile(KrVu3d::bitmapFolder, "ball2.bmp"));
    EXPECT_FALSE(KrVu3d::packedFile(KrVu3d::geometryFolder, "ball1.bmp")) << "another folder's file";
}

} // namespace
