/*
 * Plays a sound that exists on a machine where no audio device can be opened, and checks that the
 * failure reaches the handler once, after which requests do nothing and nothing is cached.
 */
#include "sound/KrDirectSound.h"

#include "foundation/KrError.h"
#include "foundation/KrUnhandledError.h"
#include "foundation/KrVu3d.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaveFileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Run with no audio driver at all (rackmoor_add_test_without_audio_driver):
// the game on a machine without sound.

TEST(NoAudioDevice, TheFailureIsReportedOnceAndTheGameGoesOnSilent)
{
    using namespace wave_bytes;
    TemporaryFolder tree;
    tree.write("WAVS/cue2ball.wav", wave(pcmFormat(1, 44100, 16), squareWave16(4410, 16000)));
    KrVu3d::setDataFolder(tree.path().string());
    KrDirectSound::muted(false);
    std::vector<std::string> reported;
    // Collects each report, so that the count can show repeats.
    KrUnhandledError::handler([&](const std::exception& error) {
        reported.push_back(error.what());
        return true;
    });

    KrDirectSound::shellView(0);
    // Repeated requests must not try the device, or report it, again.
    for (int i = 0; i < 3; ++i)
        KrDirectSound::playSoundNamed("cue2ball.wav");
    EXPECT_EQ(KrDirectSound::soundBufferNamed("cue2ball.wav"), nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().rfind("Couldn't init IDirectSound: ", 0), 0u) << reported.front();
    EXPECT_TRUE(KrDirectSound::isSilent());
    EXPECT_TRUE(KrDirectSound::cachedSoundBuffers().empty());

    // No fixture cleans up here, and the handler refers to a local vector.
    KrUnhandledError::handler({});
    KrDirectSound::muted(std::nullopt);
    KrVu3d::setDataFolder(std::nullopt);
}
