#pragma once

#include "platform/sound/PlatformAudio.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioContext;

/// The sample memory that a buffer and its duplicates share: one OpenAL
/// buffer, and while it is being filled the bytes written to it. Private to
/// the audio layer.
class SoundSamples {
public:
    SoundSamples(std::shared_ptr<AudioContext> context, const AudioFormat& format, std::uint32_t bytes);
    ~SoundSamples();
    SoundSamples(const SoundSamples&) = delete;
    SoundSamples& operator=(const SoundSamples&) = delete;

    const AudioFormat& format() const { return format_; }
    std::uint32_t bytes() const { return bytes_; }
    /// The OpenAL buffer, or 0 until samples have been filled in (an empty
    /// buffer is never filled: there is nothing to hear).
    unsigned alBuffer() const { return filled_ ? buffer_ : 0; }

    /// The memory to write, zero-filled; once only.
    SoundRegion lock();
    /// Hands the written memory to OpenAL and drops it.
    void unlock(const SoundRegion& region);

private:
    // Declared first so that it is released last.
    std::shared_ptr<AudioContext> context_;
    AudioFormat format_;
    std::uint32_t bytes_;
    unsigned buffer_ = 0;
    std::vector<std::uint8_t> staging_;
    bool locked_ = false;
    bool filled_ = false;
    bool lockedOnce_ = false;
};

} // namespace platform
