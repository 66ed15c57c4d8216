/*
 * Builds a complete wave file in memory from 16-bit samples, then writes it to disk in one go. The
 * header sizes are computed from the sample count before any sample is appended.
 */
#include "sound/KrWaveFileWriter.h"

#include "foundation/KrError.h"
#include "sound/KrWAVEFORMATEX.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Lowest byte first: 44100 (0xAC44) in four bytes gives 44 AC 00 00.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string KrWaveFileWriter::bytesFor(std::span<const std::int16_t> samples, std::uint16_t channels,
                                       std::uint32_t samplesPerSecond)
{
    // The zero test must precede the remainder, which would otherwise divide by zero. Five samples
    // in two channels are refused.
    if (channels == 0 || samplesPerSecond == 0 || samples.size() % channels != 0)
        throw KrError("wave cannot be written", std::to_string(samples.size()) + " samples, " +
                                                    std::to_string(channels) + " channels, " +
                                                    std::to_string(samplesPerSecond) + " samples a second");
    constexpr std::uint16_t bitsPerSample = 16;
    const std::uint16_t blockAlign = std::uint16_t(channels * bitsPerSample / 8);
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string bytes = "RIFF";
    // Counts what follows this field: "WAVE", the format chunk's header and body, the data chunk's
    // header, the samples. Two samples give 36 + 4 = 40, in a file of 48 bytes.
    appendLittleEndian(bytes, 4 + 8 + 16 + 8 + dataBytes, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, KrWAVEFORMATEX::pcm, 2);
    appendLittleEndian(bytes, channels, 2);
    appendLittleEndian(bytes, samplesPerSecond, 4);
    appendLittleEndian(bytes, samplesPerSecond * blockAlign, 4);
    appendLittleEndian(bytes, blockAlign, 2);
    appendLittleEndian(bytes, bitsPerSample, 2);
    bytes += "data";
    appendLittleEndian(bytes, dataBytes, 4);
    // Two bytes per sample keep the data size even, so no pad byte follows.
    for (const std::int16_t sample : samples)
        appendLittleEndian(bytes, std::uint16_t(sample), 2);
    return bytes;
}

void KrWaveFileWriter::writeToFilename(std::span<const std::int16_t> samples, std::uint16_t channels,
                                       std::uint32_t samplesPerSecond, const std::string& path)
{
    // Built before the file is opened, so refused samples leave an existing file untouched.
    const std::string bytes = bytesFor(samples, channels, samplesPerSecond);
    std::ofstream out(path, std::ios::binary);
    // The flush brings out errors of buffered output here, where they can still be thrown.
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
        throw KrError("cannot write wave file", path + ": " + std::strerror(errno));
}
