#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

/// Builders for the bytes of RIFF wave files, for tests that need wave files
/// made to measure (well-formed or not).
namespace wave_bytes {

inline std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

/// A chunk: tag, body size, body, and the pad byte after an odd-sized body.
inline std::string chunk(const std::string& tag, const std::string& body)
{
    return tag + littleEndian(std::uint32_t(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

/// A chunk header declaring `declaredSize` bytes, followed by nothing.
inline std::string chunkHeader(const std::string& tag, std::uint32_t declaredSize)
{
    return tag + littleEndian(declaredSize, 4);
}

/// The 16-byte body of a format chunk.
inline std::string format(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    const std::uint16_t blockAlign = std::uint16_t(channels * bits / 8);
    return littleEndian(formatTag, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
        littleEndian(rate * blockAlign, 4) + littleEndian(blockAlign, 2) + littleEndian(bits, 2);
}

inline std::string pcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    return format(1, channels, rate, bits);
}

/// "RIFF", the size of what follows, "WAVE", then the given parts.
inline std::string riff(std::initializer_list<std::string> parts)
{
    std::string body = "WAVE";
    for (const auto& part : parts)
        body += part;
    return "RIFF" + littleEndian(std::uint32_t(body.size()), 4) + body;
}

/// The canonical file: a format chunk and a data chunk.
inline std::string wave(const std::string& formatBody, const std::string& samples)
{
    return riff({chunk("fmt ", formatBody), chunk("data", samples)});
}

/// `count` 16-bit mono samples of a square wave of the given amplitude,
/// switching sign every `halfPeriod` samples.
inline std::string squareWave16(std::size_t count, std::int16_t amplitude, std::size_t halfPeriod = 50)
{
    std::string samples;
    for (std::size_t i = 0; i < count; ++i)
        samples += littleEndian(std::uint16_t((i / halfPeriod) % 2 ? -amplitude : amplitude), 2);
    return samples;
}

} // namespace wave_bytes
