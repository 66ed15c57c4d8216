#pragma once

#include "platform/sound/PlatformSoundBuffer.h"

#include <memory>

namespace platform {

class AudioContext;
class SoundSamples;

/// A sound buffer on OpenAL: a source of its own on samples it may share
/// with duplicates. Private to the audio layer.
struct SoundBuffer::State {
    State(std::shared_ptr<AudioContext> context, std::shared_ptr<SoundSamples> samples);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Declared first so that it is released last: everything below needs it.
    std::shared_ptr<AudioContext> context;
    std::shared_ptr<SoundSamples> samples;
    unsigned source = 0;
    bool attached = false;
};

} // namespace platform
