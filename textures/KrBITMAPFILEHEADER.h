#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// The file header that opens a Windows bitmap file: 14 bytes, little-endian,
/// no padding. The reader uses bfType (to recognise a bitmap) and bfOffBits
/// (where the pixel rows start); the writer fills every field.
struct KrBITMAPFILEHEADER {
    static constexpr std::size_t size = 14;

    std::uint16_t bfType = 0x4D42;  // "BM"
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;

    /// The record from the first `size` bytes, which the caller has checked are there.
    static KrBITMAPFILEHEADER fromBytes(std::span<const std::uint8_t> bytes);
    void appendTo(std::string& out) const;
};

/// The 40-byte information header that follows the file header (the first 40
/// bytes of the longer headers that newer writers use, whose fields start the same).
struct KrBITMAPINFOHEADER {
    static constexpr std::size_t size = 40;
    /// biCompression of rows stored as they are.
    static constexpr std::uint32_t uncompressed = 0;

    std::uint32_t biSize = size;
    std::int32_t biWidth = 0;
    /// Positive for rows stored bottom row first, negative for top row first.
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = uncompressed;
    /// The bytes of all rows with their padding; 0 is allowed for uncompressed rows.
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    /// The record from the first `size` bytes, which the caller has checked are there.
    static KrBITMAPINFOHEADER fromBytes(std::span<const std::uint8_t> bytes);
    void appendTo(std::string& out) const;
};
