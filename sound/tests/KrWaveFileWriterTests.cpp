/*
 * Checks the bytes the wave file writer produces against files built separately by the test
 * helpers, then hands them to the reader. The separate comparison matters because a round trip
 * alone would miss a mistake that writer and reader share.
 */
#include "sound/KrWaveFileWriter.h"

#include "../../testing/WaveFileBytes.h"
#include "foundation/KrError.h"
#include "sound/KrWaveFileReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KrWaveFileWriterTest, WritesTheCanonicalFileTheReaderTakesBack)
{
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    const std::string bytes = KrWaveFileWriter::bytesFor(samples, 1, 22050);
    std::string expectedSamples;
    // The cast keeps the two's complement bits: -1 becomes 0xFFFF, and -32768 becomes 0x8000,
    // stored as 00 80.
    for (const std::int16_t s : samples)
        expectedSamples += wave_bytes::littleEndian(std::uint16_t(s), 2);
    EXPECT_EQ(bytes, wave_bytes::wave(wave_bytes::pcmFormat(1, 22050, 16), expectedSamples));

    KrWaveFileReader reader;
    reader.fileName("written.wav");
    reader.readContents({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(reader.waveFormatExStruct().wFormatTag(), 1);
    EXPECT_EQ(reader.waveFormatExStruct().nChannels(), 1);
    EXPECT_EQ(reader.waveFormatExStruct().nSamplesPerSec(), 22050u);
    EXPECT_EQ(reader.waveFormatExStruct().nAvgBytesPerSec(), 44100u);
    EXPECT_EQ(reader.waveFormatExStruct().nBlockAlign(), 2);
    EXPECT_EQ(reader.waveFormatExStruct().wBitsPerSample(), 16);
    EXPECT_EQ(reader.sampleArray().size(), samples.size() * 2);
}

TEST(KrWaveFileWriterTest, StereoFramesInterleave)
{
    // Four samples in two channels are two frames, 8 bytes after the 44-byte header.
    const std::string bytes = KrWaveFileWriter::bytesFor(std::vector<std::int16_t>{1, 2, 3, 4}, 2, 44100);
    EXPECT_EQ(bytes.substr(20, 16), wave_bytes::pcmFormat(2, 44100, 16));
    EXPECT_EQ(bytes.size(), 44u + 8u);
}

TEST(KrWaveFileWriterTest, RefusesWhatIsNoWholeNumberOfFrames)
{
    const std::vector<std::int16_t> three{1, 2, 3};
    // Three samples leave half a stereo frame; zero channels or a zero rate are refused as well.
    EXPECT_THROW(KrWaveFileWriter::bytesFor(three, 2, 44100), KrError);
    EXPECT_THROW(KrWaveFileWriter::bytesFor(three, 0, 44100), KrError);
    EXPECT_THROW(KrWaveFileWriter::bytesFor(three, 1, 0), KrError);
    // No samples are zero whole frames, which is allowed.
    EXPECT_NO_THROW(KrWaveFileWriter::bytesFor({}, 1, 44100));
}

} // namespace
