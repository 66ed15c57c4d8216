#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// The section of our own in the launcher's executable that holds the
/// payload's file offset: 8 bytes, little-endian, 0 when no payload is
/// appended. The launcher reads it as a variable; the build writes it when it
/// appends the payload. On Linux the launcher is an ELF file; on Windows a PE
/// file, whose section names are at most 8 bytes.
class KrPayloadSection {
public:
    static constexpr std::string_view elfName = ".rackmoor_payload";
    static constexpr std::string_view peName = ".rkmdata";

    /// Writes `offset` into the section of the executable `image`, a 64-bit
    /// little-endian ELF file or an x86-64 PE file. Throws std::runtime_error
    /// when the image is neither, or has no such section of at least 8 bytes
    /// inside the file. Only what is checked is read; every offset the
    /// headers give is checked against the file's size.
    static void writeOffset(std::vector<std::uint8_t>& image, std::uint64_t offset);
};
