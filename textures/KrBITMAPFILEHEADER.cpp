/*
 * Turns the two leading records of a bitmap file into structs and back, byte by byte, so that
 * neither the machine's byte order nor struct padding matters. Reading names explicit offsets
 * through unsignedAt, while in writing the order of the append calls alone sets the layout. The
 * two must stay in step: each offset is the sum of the widths appended before it.
 */
#include "textures/KrBITMAPFILEHEADER.h"

namespace {

// Works down from the last byte so that the first ends up lowest: 42 4D gives 0x4D42. The span
// must reach offset + count.
std::uint32_t unsignedAt(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[offset + std::size_t(i)];
    return value;
}

// The mirror of unsignedAt: 0x4D42 with a count of 2 appends 0x42, then 0x4D.
void append(std::string& out, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

KrBITMAPFILEHEADER KrBITMAPFILEHEADER::fromBytes(std::span<const std::uint8_t> bytes)
{
    KrBITMAPFILEHEADER header;
    header.bfType = std::uint16_t(unsignedAt(bytes, 0, 2));
    header.bfSize = unsignedAt(bytes, 2, 4);
    header.bfReserved1 = std::uint16_t(unsignedAt(bytes, 6, 2));
    header.bfReserved2 = std::uint16_t(unsignedAt(bytes, 8, 2));
    header.bfOffBits = unsignedAt(bytes, 10, 4);
    return header;
}

void KrBITMAPFILEHEADER::appendTo(std::string& out) const
{
    append(out, bfType, 2);
    append(out, bfSize, 4);
    append(out, bfReserved1, 2);
    append(out, bfReserved2, 2);
    append(out, bfOffBits, 4);
}

KrBITMAPINFOHEADER KrBITMAPINFOHEADER::fromBytes(std::span<const std::uint8_t> bytes)
{
    KrBITMAPINFOHEADER header;
    header.biSize = unsignedAt(bytes, 0, 4);
    header.biWidth = std::int32_t(unsignedAt(bytes, 4, 4));
    // The conversion brings the sign back: FE FF FF FF becomes -2, two rows with the top one
    // first.
    header.biHeight = std::int32_t(unsignedAt(bytes, 8, 4));
    header.biPlanes = std::uint16_t(unsignedAt(bytes, 12, 2));
    header.biBitCount = std::uint16_t(unsignedAt(bytes, 14, 2));
    header.biCompression = unsignedAt(bytes, 16, 4);
    header.biSizeImage = unsignedAt(bytes, 20, 4);
    header.biXPelsPerMeter = std::int32_t(unsignedAt(bytes, 24, 4));
    header.biYPelsPerMeter = std::int32_t(unsignedAt(bytes, 28, 4));
    header.biClrUsed = unsignedAt(bytes, 32, 4);
    header.biClrImportant = unsignedAt(bytes, 36, 4);
    return header;
}

void KrBITMAPINFOHEADER::appendTo(std::string& out) const
{
    append(out, biSize, 4);
    append(out, std::uint32_t(biWidth), 4);
    append(out, std::uint32_t(biHeight), 4);
    append(out, biPlanes, 2);
    append(out, biBitCount, 2);
    append(out, biCompression, 4);
    append(out, biSizeImage, 4);
    append(out, std::uint32_t(biXPelsPerMeter), 4);
    append(out, std::uint32_t(biYPelsPerMeter), 4);
    append(out, biClrUsed, 4);
    append(out, biClrImportant, 4);
}
