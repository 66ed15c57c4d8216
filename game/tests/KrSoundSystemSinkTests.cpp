#include "foundation/KrVu3d.h"
#include "game/KrSoundSystemSink.h"
#include "sound/KrDirectSound.h"
#include "sound/KrDirectSoundBuffer.h"
#include "testing/OpenAlWaveCapture.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaveFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Before any test opens the audio device.
const OpenAlWaveCapture capture;

/// The table's sounds through a sound system that plays into a wave file.
class SoundSystemSink : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace wave_bytes;
        tree.write("WAVS/click.wav", wave(pcmFormat(1, 44100, 16), squareWave16(441, 8000)));
        KrVu3d::setDataFolder(tree.path().string());
        KrDirectSound::muted(false);
    }
    void TearDown() override
    {
        KrDirectSound::reset();
        KrDirectSound::muted(std::nullopt);
        KrVu3d::setDataFolder(std::nullopt);
    }

    static std::shared_ptr<KrDirectSoundBuffer> loadedClick()
    {
        const auto& cache = KrDirectSound::cachedSoundBuffers();
        const auto found = cache.find("click.wav");
        return found == cache.end() ? nullptr : found->second;
    }

    TemporaryFolder tree;
    KrSoundSystemSink sink;
};

TEST_F(SoundSystemSink, PlaysAtTheVolumeAsked)
{
    sink.playSoundNamedAtVolume("click.wav", -1400);
    const auto click = loadedClick();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->volume(), -1400);
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(SoundSystemSink, IsSilentWhenMuted)
{
    KrDirectSound::muted(true);
    sink.playSoundNamedAtVolume("click.wav", 0);
    sink.playSoundNamed("click.wav");
    EXPECT_EQ(loadedClick(), nullptr);
}

} // namespace
