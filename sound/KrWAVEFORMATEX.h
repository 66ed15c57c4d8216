#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The wave format record: a zero-filled 20-byte block that holds a wave
/// file's format chunk as it stands in the file (little-endian fields in file
/// order), so a 16-byte chunk leaves cbSize at 0.
class KrWAVEFORMATEX {
public:
    static constexpr std::size_t size = 20;
    /// wFormatTag of linear PCM.
    static constexpr std::uint16_t pcm = 1;

    KrWAVEFORMATEX() = default;
    /// A record whose start is `bytes`; at most `size` of them are given.
    explicit KrWAVEFORMATEX(std::span<const std::uint8_t> bytes);

    std::uint16_t wFormatTag() const { return word(0); }
    std::uint16_t nChannels() const { return word(2); }
    std::uint32_t nSamplesPerSec() const { return doubleWord(4); }
    std::uint32_t nAvgBytesPerSec() const { return doubleWord(8); }
    std::uint16_t nBlockAlign() const { return word(12); }
    std::uint16_t wBitsPerSample() const { return word(14); }
    std::uint16_t cbSize() const { return word(16); }

    const std::array<std::uint8_t, size>& bytes() const { return bytes_; }

private:
    std::uint16_t word(std::size_t offset) const { return std::uint16_t(bytes_[offset] | bytes_[offset + 1] << 8); }
    std::uint32_t doubleWord(std::size_t offset) const
    {
        return std::uint32_t(word(offset)) | std::uint32_t(word(offset + 2)) << 16;
    }

    std::array<std::uint8_t, size> bytes_{};
};
