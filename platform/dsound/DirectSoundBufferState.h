#pragma once

#include "platform/dsound/DirectSoundCall.h"
#include "platform/sound/PlatformSoundBuffer.h"

#include <cstdint>
#include <memory>

namespace platform {

/// What a DirectSound buffer and its duplicates share besides their sample
/// memory, which DirectSound shares: the format and whether the samples were
/// filled. Private to the DirectSound layer.
struct DirectSoundSamples {
    DirectSoundSamples(const AudioFormat& format, std::uint32_t bytes);

    AudioFormat format;
    /// The bytes the caller fills.
    std::uint32_t bytes;
    /// The bytes that are played: whole sample frames.
    std::uint32_t playableBytes;
    /// The size of the DirectSound buffer: whole frames that hold `bytes`, and
    /// never less than the smallest buffer DirectSound makes; what lies past
    /// playableBytes is silence.
    std::uint32_t heldBytes;
    bool lockedOnce = false;
    bool filled = false;
};

/// A secondary DirectSound buffer. Private to the DirectSound layer.
struct SoundBuffer::State {
    // Declared first so that it is released last: DirectSound releases a
    // device's buffers with it.
    std::shared_ptr<IDirectSound> directSound;
    std::shared_ptr<DirectSoundSamples> samples;
    std::shared_ptr<IDirectSoundBuffer> buffer;
    /// The memory lock handed out, until unlock.
    std::uint8_t* locked = nullptr;
};

} // namespace platform
