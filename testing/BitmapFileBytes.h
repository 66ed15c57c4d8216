#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Builders for the bytes of Windows bitmap files made to measure (well-formed
/// or not), written field by field apart from the system's own writer.
namespace bitmap_bytes {

inline std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

/// Overwrites `bytes` little-endian numbers at `offset`.
inline void patch(std::string& file, std::size_t offset, std::uint32_t value, int bytes)
{
    file.replace(offset, std::size_t(bytes), littleEndian(value, bytes));
}

/// Where the header fields lie in a file.
namespace offset {
inline constexpr std::size_t offBits = 10, infoSize = 14, width = 18, height = 22, bitCount = 28,
                             compression = 30, sizeImage = 34;
}

/// The length of a row of `width` pixels in a file, padded to 4-byte words.
inline std::size_t rowLength(int width, int bitCount)
{
    return (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4;
}

/// Header fields; what is left unset follows from the others.
struct Header {
    std::string signature = "BM";
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    /// The padded rows' size when unset.
    std::optional<std::uint32_t> sizeImage = std::nullopt;
    /// A header longer than 40 bytes is filled with zeros after the 40.
    std::uint32_t infoSize = 40;
    /// Right after the headers and the palette when unset.
    std::optional<std::uint32_t> offBits = std::nullopt;
};

/// The headers, the palette and the rows, each as given.
inline std::string file(const Header& header, const std::string& palette, const std::string& rows)
{
    const std::uint32_t height = std::uint32_t(header.height < 0 ? -header.height : header.height);
    const std::uint32_t offBits = header.offBits.value_or(std::uint32_t(14 + header.infoSize + palette.size()));
    const std::uint32_t sizeImage =
        header.sizeImage.value_or(std::uint32_t(rowLength(header.width, header.bitCount) * height));
    std::string info = littleEndian(header.infoSize, 4) + littleEndian(std::uint32_t(header.width), 4) +
        littleEndian(std::uint32_t(header.height), 4) + littleEndian(1, 2) + littleEndian(header.bitCount, 2) +
        littleEndian(header.compression, 4) + littleEndian(sizeImage, 4) + std::string(16, '\0');
    if (header.infoSize > 40)
        info += std::string(header.infoSize - 40, '\0');
    const std::string body = info + palette + rows;
    return header.signature + littleEndian(std::uint32_t(14 + body.size()), 4) + littleEndian(0, 4) +
        littleEndian(offBits, 4) + body;
}

using Rgb = std::array<std::uint8_t, 3>;

/// One row of 24-bit pixels as a file stores them: blue, green, red, padded.
inline std::string row24(const std::vector<Rgb>& pixels)
{
    std::string row;
    for (const Rgb& p : pixels)
        row += {char(p[2]), char(p[1]), char(p[0])};
    row.resize(rowLength(int(pixels.size()), 24), '\0');
    return row;
}

/// One row of 8-bit palette indices, padded.
inline std::string row8(const std::vector<std::uint8_t>& indices)
{
    std::string row(indices.begin(), indices.end());
    row.resize(rowLength(int(indices.size()), 8), '\0');
    return row;
}

/// A palette of `count` grey entries (blue, green, red, 0), entry i of value i.
inline std::string greyPalette(int count)
{
    std::string palette;
    for (int i = 0; i < count; ++i)
        palette += {char(i), char(i), char(i), '\0'};
    return palette;
}

} // namespace bitmap_bytes
