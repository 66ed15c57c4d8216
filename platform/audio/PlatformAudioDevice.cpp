#include "platform/audio/PlatformAudioDevice.h"

#include "platform/audio/PlatformAudioContext.h"
#include "platform/audio/PlatformSoundBuffer.h"
#include "platform/audio/PlatformSoundSamples.h"

#include <utility>

namespace platform {

AudioDevice::AudioDevice(std::shared_ptr<AudioContext> context) : context_(std::move(context)) {}

std::shared_ptr<AudioDevice> AudioDevice::open(const std::optional<std::string>& deviceName)
{
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::make_shared<AudioContext>(deviceName)));
}

std::shared_ptr<SoundBuffer> AudioDevice::createSoundBuffer(const AudioFormat& format, std::uint32_t bytes)
{
    auto samples = std::make_shared<SoundSamples>(context_, format, bytes);
    return std::make_shared<SoundBuffer>(context_, std::move(samples), SoundBuffer::maximumVolume);
}

std::shared_ptr<SoundBuffer> AudioDevice::duplicateSoundBuffer(const SoundBuffer& original)
{
    // On the device that holds the shared samples, should the original come from an earlier one.
    return std::make_shared<SoundBuffer>(original.context_, original.samples_, original.volume());
}

} // namespace platform
