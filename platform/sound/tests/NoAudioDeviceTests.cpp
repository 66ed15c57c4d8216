#include "platform/sound/PlatformAudioDevice.h"

#include <gtest/gtest.h>

#include <string>

// Run with no audio driver at all (rackmoor_add_test_without_audio_driver): what a
// machine without sound gives DirectSound.

TEST(NoAudioDevice, OpeningTheDefaultDeviceFailsAsNoDevice)
{
    try {
        platform::AudioDevice::open();
        FAIL() << "a device opened";
    } catch (const platform::AudioError& error) {
        EXPECT_EQ(error.failure(), platform::AudioFailure::noDevice);
        EXPECT_EQ(std::string(error.what()).rfind("the default audio device cannot be opened: DirectSoundCreate failed", 0),
                  0u)
            << error.what();
    }
}
