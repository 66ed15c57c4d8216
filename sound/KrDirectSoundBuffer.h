#pragma once

#include "foundation/KrAbstractObject.h"
#include "sound/KrDSBUFFERDESC.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class SoundBuffer;
}
class KrWaveFileReader;

/// One loaded sound effect: a static sound buffer filled once from a wave
/// file, with the duplicates made of it when the effect was asked for while
/// it was still playing. Duplicates share the sample memory and play
/// independently, each with its own volume.
///
/// Create it with krNew or std::make_shared: firstAvailable may answer the
/// buffer itself.
class KrDirectSoundBuffer : public KrAbstractObject {
public:
    /// Creates the buffer's sound buffer from a wave file and fills it.
    /// Fails as the wave reader does, or with "unsupported wave format" for
    /// samples that cannot be played; both name the file.
    void loadWaveFile(const std::string& path);
    /// The same from the bytes of a wave file (the data payload's copy).
    void loadWaveBytes(std::span<const std::uint8_t> bytes, const std::string& fileName);

    /// The buffer to play now: this one unless it is playing, else
    /// firstAvailableClone.
    std::shared_ptr<KrDirectSoundBuffer> firstAvailable();
    /// The first clone, in creation order, that is not playing, else a new one.
    std::shared_ptr<KrDirectSoundBuffer> firstAvailableClone();
    /// A new buffer playing the same samples, appended to the clones.
    std::shared_ptr<KrDirectSoundBuffer> createClone();

    /// Plays once from the start.
    void play();
    bool isPlaying() const;
    /// The status word; bit 0x1 is set while playing.
    std::uint32_t status() const;
    /// Sets the volume in hundredths of a decibel: 0 is full volume, -10000
    /// the quietest; the buffer keeps it for every later play.
    void volume(long hundredthsOfDecibel);
    long volume() const;

    const std::shared_ptr<platform::SoundBuffer>& bufferInterface() const { return bufferInterface_; }
    void bufferInterface(std::shared_ptr<platform::SoundBuffer> soundBuffer) { bufferInterface_ = std::move(soundBuffer); }
    const KrDSBUFFERDESC& description() const { return description_; }
    const std::vector<std::shared_ptr<KrDirectSoundBuffer>>& clones() const { return clones_; }

    /// Lets go of the sound buffer and every clone's (the sound system's
    /// reset); a released buffer refuses to play.
    void release();

private:
    platform::SoundBuffer& soundBuffer() const;
    /// Creates the sound buffer for what `reader` read from `path`, and fills it.
    void fillFrom(const KrWaveFileReader& reader, const std::string& path);

    std::shared_ptr<platform::SoundBuffer> bufferInterface_;
    KrDSBUFFERDESC description_;
    std::vector<std::shared_ptr<KrDirectSoundBuffer>> clones_;
};
