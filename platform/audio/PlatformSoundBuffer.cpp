#include "platform/audio/PlatformSoundBuffer.h"

#include "platform/audio/PlatformAudioContext.h"
#include "platform/audio/PlatformSoundSamples.h"

#include <al.h>

#include <cmath>
#include <utility>

namespace platform {

namespace {

ALenum openAlFormat(const AudioFormat& format)
{
    if (format.channels == 1)
        return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

} // namespace

SoundSamples::SoundSamples(std::shared_ptr<AudioContext> context, const AudioFormat& format, std::uint32_t bytes)
    : context_(std::move(context)), format_(format), bytes_(bytes)
{
    if (!format.isPlayable())
        throw AudioError(AudioFailure::unsupportedFormat,
                         format.description() + "; playable are PCM (format tag 1), 1 or 2 channels, 8 or 16 bits");
    context_->makeCurrent();
    alGetError();
    alGenBuffers(1, &buffer_);
    checkOpenAl("alGenBuffers");
}

SoundSamples::~SoundSamples()
{
    context_->makeCurrent();
    alDeleteBuffers(1, &buffer_);
}

SoundRegion SoundSamples::lock()
{
    if (lockedOnce_)
        throw AudioError(AudioFailure::invalidCall, "a static sound buffer is filled once; it was locked before");
    lockedOnce_ = locked_ = true;
    staging_.assign(bytes_, 0);
    return {staging_.data(), bytes_};
}

void SoundSamples::unlock(const SoundRegion& region)
{
    if (!locked_ || region.data != staging_.data() || region.bytes > bytes_)
        throw AudioError(AudioFailure::invalidParameter, "unlock of memory that lock did not hand out");
    locked_ = false;
    // OpenAL takes whole sample frames only; a trailing part of one is not heard.
    const std::uint32_t playable = bytes_ - bytes_ % format_.frameBytes();
    if (playable > 0) {
        context_->makeCurrent();
        alGetError();
        alBufferData(buffer_, openAlFormat(format_), staging_.data(), ALsizei(playable), ALsizei(format_.samplesPerSecond));
        checkOpenAl("alBufferData");
        filled_ = true;
    }
    std::vector<std::uint8_t>().swap(staging_);
}

SoundBuffer::SoundBuffer(std::shared_ptr<AudioContext> context, std::shared_ptr<SoundSamples> samples, long volume)
    : context_(std::move(context)), samples_(std::move(samples))
{
    context_->makeCurrent();
    alGetError();
    alGenSources(1, &source_);
    checkOpenAl("alGenSources");
    // An effect is heard as recorded: no position, no distance attenuation.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    checkOpenAl("alSource");
    this->volume(volume);
}

SoundBuffer::~SoundBuffer()
{
    context_->makeCurrent();
    alSourceStop(source_);
    alDeleteSources(1, &source_);
}

void SoundBuffer::lock(SoundRegion& first, SoundRegion& second)
{
    first = samples_->lock();
    second = {};
}

void SoundBuffer::unlock(const SoundRegion& first, const SoundRegion& second)
{
    if (second.data || second.bytes)
        throw AudioError(AudioFailure::invalidParameter, "a static sound buffer has no second region");
    samples_->unlock(first);
}

void SoundBuffer::play()
{
    const unsigned buffer = samples_->alBuffer();
    if (buffer == 0)
        return; // nothing was filled in: nothing to hear
    context_->makeCurrent();
    alGetError();
    if (!attached_) {
        alSourcei(source_, AL_BUFFER, ALint(buffer));
        attached_ = true;
    }
    alSourceRewind(source_);
    alSourcePlay(source_);
    checkOpenAl("alSourcePlay");
}

std::uint32_t SoundBuffer::status() const
{
    context_->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? statusPlaying : 0;
}

void SoundBuffer::volume(long hundredthsOfDecibel)
{
    if (hundredthsOfDecibel < minimumVolume || hundredthsOfDecibel > maximumVolume)
        throw AudioError(AudioFailure::invalidParameter,
                         "volume " + std::to_string(hundredthsOfDecibel) + " is outside -10000..0 hundredths of a decibel");
    context_->makeCurrent();
    alGetError();
    alSourcef(source_, AL_GAIN, float(std::pow(10.0, double(hundredthsOfDecibel) / 2000.0)));
    checkOpenAl("alSourcef(AL_GAIN)");
    volume_ = hundredthsOfDecibel;
}

std::uint32_t SoundBuffer::bytes() const
{
    return samples_->bytes();
}

const AudioFormat& SoundBuffer::format() const
{
    return samples_->format();
}

} // namespace platform
