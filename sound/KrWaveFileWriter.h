#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Writes 16-bit linear PCM samples as a canonical RIFF wave file: the
/// 12-byte RIFF header, a 16-byte "fmt " chunk and the "data" chunk, 44
/// bytes before the samples, nothing after them but the pad byte an odd
/// chunk would need. KrWaveFileReader reads its files back to the same
/// format record and sample bytes. The game's sounds are written with it.
class KrWaveFileWriter {
public:
    /// The file's bytes for mono or interleaved samples. Refuses, with
    /// "wave cannot be written", no channels, a rate of 0 or a sample count
    /// that is not a whole number of frames.
    static std::string bytesFor(std::span<const std::int16_t> samples, std::uint16_t channels,
                                std::uint32_t samplesPerSecond);
    /// Writes the file; fails with "cannot write wave file" when it cannot.
    static void writeToFilename(std::span<const std::int16_t> samples, std::uint16_t channels,
                                std::uint32_t samplesPerSecond, const std::string& path);
};
