/*
 * Runs the tool's wave command on small files assembled in a temporary folder, and compares its
 * exit status and printed text with what those bytes call for.
 */
#include "testing/TemporaryFolder.h"
#include "testing/WaveFileBytes.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

using namespace wave_bytes;

namespace {

TEST(WaveCommand, PrintsTheFormatAndTheSampleBytesTheReaderFinds)
{
    TemporaryFolder folder;
    // The LIST chunk puts 17 bytes, an odd length that RIFF pads to an even one, between the
    // format and the data. Block align is 2 channels * 16 bits / 8 = 4, and "abcdefgh" gives the 8
    // sample bytes.
    const auto file = folder.write("click.wav", riff({chunk("fmt ", pcmFormat(2, 22050, 16)),
                                                      chunk("LIST", "INFOICMT metadata"), chunk("data", "abcdefgh")}));
    const auto run = runRackmoorTool("wave info '" + file.string() + "'", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "format tag: 1 (PCM)\nchannels: 2\nsamples per second: 22050\nbits per sample: 16\n"
                          "block align: 4\nsample bytes: 8\n");
}

TEST(WaveCommand, ReportsTheReadersErrorWithStatusTwo)
{
    TemporaryFolder folder;
    const auto file = folder.write("broken.wav", riff({chunk("fmt ", pcmFormat(1, 8000, 8))}));
    const auto run = runRackmoorTool("wave info '" + file.string() + "'", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "rackmoor-tool wave: No data tag found.: " + file.string() + ": no \"data\" chunk after the format\n");

    // A file that cannot be opened and a wrong command line share status 2 with a malformed file.
    EXPECT_EQ(runRackmoorTool("wave info '" + (folder.path() / "missing.wav").string() + "'", false).status, 2);
    EXPECT_EQ(runRackmoorTool("wave info", false).status, 2) << "no file";
    EXPECT_EQ(runRackmoorTool("wave play x.wav", false).status, 2) << "unknown subcommand";
}

} // namespace
