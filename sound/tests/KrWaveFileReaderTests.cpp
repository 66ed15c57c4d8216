/*
 * Feeds the wave file reader files assembled byte by byte, sound and damaged, and checks the
 * format, the samples or the error it gives. Most tests pass the bytes straight to readContents();
 * two go through readFile() to cover the disk. Tests that expect success share the helper read(),
 * while those that inspect a reader after a failure create it outside the try block, so that it
 * outlives the exception.
 */
#include "sound/KrWaveFileReader.h"

#include "foundation/KrError.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaveFileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wave_bytes;
using namespace std::string_literals;

namespace {

// Converts byte by byte, so embedded zeros survive and a negative char wraps to its value from 128
// to 255.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

/// Reads `contents` as the file "effect.wav".
std::shared_ptr<KrWaveFileReader> read(const std::string& contents)
{
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName("effect.wav");
    reader->readContents(bytesOf(contents));
    return reader;
}

// Two channels of 16 bits make 4-byte frames, hence 22050 * 4 = 88200 bytes a second.
const std::string stereo16 = pcmFormat(2, 22050, 16);
// Eight distinct bytes, two stereo frames, so that a shifted start or a wrong length shows.
const std::string someSamples = "\x01\x02\x03\x04\x05\x06\x07\x08"s;

TEST(WaveFileReader, ReadsTheCanonicalFileFromDisk)
{
    TemporaryFolder folder;
    const std::string contents = wave(stereo16, someSamples);
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName(folder.write("click.wav", contents).string());
    reader->readFile();

    const auto& format = reader->waveFormatExStruct();
    // The RIFF header takes 12 bytes and the chunk header 8, so the format lies at 20 to 35;
    // another 8-byte header puts the samples at 44.
    EXPECT_EQ(std::string(format.bytes().begin(), format.bytes().begin() + 16), contents.substr(20, 16));
    // The 16-byte format in the file ends before this field, which therefore stays 0.
    EXPECT_EQ(format.cbSize(), 0);
    EXPECT_EQ(format.wFormatTag(), 1);
    EXPECT_EQ(format.nChannels(), 2);
    EXPECT_EQ(format.nSamplesPerSec(), 22050u);
    EXPECT_EQ(format.nAvgBytesPerSec(), 88200u);
    EXPECT_EQ(format.nBlockAlign(), 4);
    EXPECT_EQ(format.wBitsPerSample(), 16);
    EXPECT_EQ(reader->sampleArray(), bytesOf(contents.substr(44)));
}

TEST(WaveFileReader, AnEighteenByteFormatCopiesCbSize)
{
    // Two bytes after the 16 of the plain format fill the record's last field, low byte first.
    const auto reader = read(wave(stereo16 + littleEndian(0x1234, 2), someSamples));
    EXPECT_EQ(reader->waveFormatExStruct().cbSize(), 0x1234);
    EXPECT_EQ(reader->sampleArray(), bytesOf(someSamples));
}

TEST(WaveFileReader, FindsTheChunksWhateverLiesBetweenThem)
{
    // All files carry the same format and samples, so one pair of checks serves them all. A plain
    // text search would stumble on some: "metadata" contains the tag, and "recorded" followed by
    // "data" gives "ddata", where a matcher that does not start over at the second d misses it.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"a LIST chunk between format and data", riff({chunk("fmt ", stereo16), chunk("LIST", "INFOICMT comment"),
                                                        chunk("data", someSamples)})},
        {"a LIST comment holding the bytes \"data\"",
         riff({chunk("fmt ", stereo16), chunk("LIST", "INFOICMT metadata"), chunk("data", someSamples)})},
        {"a chunk ending in the letter d just before the data chunk",
         riff({chunk("fmt ", stereo16), chunk("note", "recorded"), chunk("data", someSamples)})},
        {"an odd-sized chunk with its pad byte", riff({chunk("fmt ", stereo16), chunk("fact", "odd"),
                                                       chunk("data", someSamples)})},
        {"chunks before the format", riff({chunk("JUNK", "xxxx"), chunk("fmt ", stereo16), chunk("data", someSamples)})},
        {"a data chunk before the format, skipped", riff({chunk("data", "early"), chunk("fmt ", stereo16),
                                                          chunk("data", someSamples)})},
    };
    for (const auto& c : cases) {
        const auto reader = read(c.file);
        EXPECT_EQ(reader->waveFormatExStruct().nSamplesPerSec(), 22050u) << c.what;
        EXPECT_EQ(reader->sampleArray(), bytesOf(someSamples)) << c.what;
    }
}

TEST(WaveFileReader, FallsBackToScanningWhereChunkSizesDoNotAddUp)
{
    // In these files, stepping from chunk to chunk by size misses the next tag. After three stray
    // bytes the walk reads "abcf" as a tag; without its pad byte the odd chunk leads one byte too
    // far, to "ata"; and 0xFFFFFFF0 added in 32 bits would step back 16 bytes.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"stray bytes before the format chunk", "RIFF\x00\x00\x00\x00WAVEabc"s + chunk("fmt ", stereo16) +
                                                    chunk("data", someSamples)},
        {"an odd chunk without its pad byte", riff({chunk("fmt ", stereo16), "LIST" + littleEndian(3, 4) + "odd",
                                                    chunk("data", someSamples)})},
        {"a chunk that claims the rest of the file and more",
         riff({chunk("fmt ", stereo16), chunkHeader("LIST", 0xFFFFFFF0), chunk("data", someSamples)})},
    };
    for (const auto& c : cases) {
        const auto reader = read(c.file);
        EXPECT_EQ(reader->waveFormatExStruct().nChannels(), 2) << c.what;
        EXPECT_EQ(reader->sampleArray(), bytesOf(someSamples)) << c.what;
    }
}

TEST(WaveFileReader, AnEmptyDataChunkGivesNoSamples)
{
    // An empty data chunk is a valid file, unlike a missing one, which is refused.
    EXPECT_TRUE(read(wave(stereo16, ""))->sampleArray().empty());
}

TEST(WaveFileReader, RefusesMalformedFilesNamingThem)
{
    // Several cases sit right at a limit. A bare "data" at the end does not count as a tag, but
    // with two of its four size bytes it is a cut-off read. The 40-byte format (16 + 24) exceeds
    // the 18-byte record, and the last case claims 4 bytes where 3 remain.
    struct Case {
        const char* what;
        std::string file;
        const char* error;
    } cases[] = {
        {"an empty file", "", "unexpected end of file"},
        {"a cut-off RIFF header", "RIFF\x10\x00"s, "unexpected end of file"},
        {"no format chunk", riff({chunk("data", someSamples)}), "No fmt tag found."},
        {"no data chunk", riff({chunk("fmt ", stereo16), chunk("LIST", "INFO")}), "No data tag found."},
        {"a data tag that is the last byte of the file", riff({chunk("fmt ", stereo16)}) + "data", "No data tag found."},
        {"a cut-off data chunk size", riff({chunk("fmt ", stereo16)}) + "data\x04\x00"s, "unexpected end of file"},
        {"an extensible 40-byte format", wave(stereo16 + std::string(24, '\0'), someSamples),
         "format chunk longer than the format record"},
        {"a format chunk longer than the file", riff({chunkHeader("fmt ", 18)}) + stereo16,
         "chunk extends past the end of the file"},
        {"a data chunk longer than the file", riff({chunk("fmt ", stereo16), chunkHeader("data", 0x7FFFFFFF)}) + "abc",
         "chunk extends past the end of the file"},
        {"a data chunk a byte longer than the file", riff({chunk("fmt ", stereo16), chunkHeader("data", 4)}) + "abc",
         "chunk extends past the end of the file"},
    };
    for (const auto& c : cases) {
        auto reader = krNew<KrWaveFileReader>();
        reader->fileName("bad.wav");
        try {
            reader->readContents(bytesOf(c.file));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), c.error) << c.what;
            // The detail must begin with the file name, not merely contain it.
            EXPECT_EQ(error.detail().rfind("bad.wav: ", 0), 0u) << c.what << ": " << error.what();
        }
        EXPECT_TRUE(reader->sampleArray().empty()) << c.what;
    }
}

TEST(WaveFileReader, AFailedReadAnswersNothingFromAnEarlierOne)
{
    auto reader = read(wave(stereo16, someSamples));
    // This file's own format chunk is valid and has two channels, so the 0 below shows that
    // neither the earlier format nor the newly read one remains after the failure.
    EXPECT_THROW(reader->readContents(bytesOf(riff({chunk("fmt ", stereo16)}))), KrError);
    EXPECT_TRUE(reader->sampleArray().empty());
    EXPECT_EQ(reader->waveFormatExStruct().nChannels(), 0);
}

TEST(WaveFileReader, AFileThatCannotBeReadIsNamed)
{
    TemporaryFolder folder;
    // A missing file, a folder, and on Unix-like systems a device that never ends, which reading
    // to the end of the file would never finish.
    for (const auto& path :
         {(folder.path() / "missing.wav").string(), folder.makeFolder("a-folder.wav").string(), std::string("/dev/zero")}) {
        auto reader = krNew<KrWaveFileReader>();
        reader->fileName(path);
        try {
            reader->readFile();
            ADD_FAILURE() << path << ": no error";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "cannot read file") << error.what();
            EXPECT_EQ(error.detail().rfind(path, 0), 0u) << error.what();
        }
    }
}

} // namespace
