#pragma once

#include "testing/BitmapFileBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Builders for the bytes of Windows cursor files made to measure (well-formed
/// or not), written field by field apart from the system's own writer.
namespace cursor_bytes {

using bitmap_bytes::littleEndian;
using bitmap_bytes::rowLength;

/// One image: its header fields, palette, colour rows and mask rows as the
/// file stores them (bottom row first, padded).
struct Image {
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t bitCount = 32;
    std::uint16_t hotSpotX = 0;
    std::uint16_t hotSpotY = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::string palette = {};
    std::string colourRows = {};
    std::string maskRows = {};
    /// The directory's width byte; the image's width when unset.
    std::optional<std::uint8_t> entryWidth = std::nullopt;
};

/// Pixel values (palette indices, or 0xAARRGGBB for 24 and 32 bits) given top
/// row first, stored bottom row first and padded.
inline std::string colourRows(int bitCount, const std::vector<std::vector<std::uint32_t>>& rowsFromTop)
{
    std::string rows;
    for (auto row = rowsFromTop.rbegin(); row != rowsFromTop.rend(); ++row) {
        std::string bytes(rowLength(int(row->size()), bitCount), '\0');
        for (std::size_t x = 0; x < row->size(); ++x) {
            const std::uint32_t value = (*row)[x];
            if (bitCount <= 8) {
                const std::size_t bit = x * std::size_t(bitCount);
                bytes[bit / 8] = char(std::uint8_t(bytes[bit / 8]) | value << (8 - bitCount - bit % 8));
            } else {
                const std::size_t at = x * std::size_t(bitCount / 8);
                bytes[at] = char(value & 0xFF);
                bytes[at + 1] = char((value >> 8) & 0xFF);
                bytes[at + 2] = char((value >> 16) & 0xFF);
                if (bitCount == 32)
                    bytes[at + 3] = char(value >> 24);
            }
        }
        rows += bytes;
    }
    return rows;
}

/// The mask given top row first as texts of '0' and '1', one character a pixel.
inline std::string maskRows(const std::vector<std::string>& rowsFromTop)
{
    std::vector<std::vector<std::uint32_t>> bits;
    for (const auto& text : rowsFromTop) {
        bits.emplace_back();
        for (char c : text)
            bits.back().push_back(c == '1' ? 1 : 0);
    }
    return colourRows(1, bits);
}

/// A palette of colours given as 0xRRGGBB (stored blue, green, red, 0).
inline std::string palette(const std::vector<std::uint32_t>& colours)
{
    std::string bytes;
    for (std::uint32_t colour : colours)
        bytes += {char(colour & 0xFF), char((colour >> 8) & 0xFF), char((colour >> 16) & 0xFF), '\0'};
    return bytes;
}

/// The bitmap of one image: its 40-byte header (height doubled for the two
/// masks), the palette, the colour rows and the mask rows.
inline std::string imageBytes(const Image& image)
{
    return littleEndian(40, 4) + littleEndian(std::uint32_t(image.width), 4) +
        littleEndian(std::uint32_t(2 * image.height), 4) + littleEndian(1, 2) + littleEndian(image.bitCount, 2) +
        littleEndian(image.compression, 4) + littleEndian(std::uint32_t(image.colourRows.size()), 4) +
        std::string(8, '\0') + littleEndian(image.colorsUsed, 4) + littleEndian(0, 4) + image.palette +
        image.colourRows + image.maskRows;
}

/// The directory (type 2, a cursor) and the images after it.
inline std::string file(const std::vector<Image>& images)
{
    std::string directory = littleEndian(0, 2) + littleEndian(2, 2) + littleEndian(std::uint32_t(images.size()), 2);
    std::string bodies;
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const Image& image : images) {
        const std::string body = imageBytes(image);
        directory += char(image.entryWidth.value_or(std::uint8_t(image.width)));
        directory += char(std::uint8_t(image.height));
        directory += std::string(2, '\0');
        directory += littleEndian(image.hotSpotX, 2) + littleEndian(image.hotSpotY, 2) +
            littleEndian(std::uint32_t(body.size()), 4) + littleEndian(offset, 4);
        bodies += body;
        offset += std::uint32_t(body.size());
    }
    return directory + bodies;
}

} // namespace cursor_bytes
