#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// The section of our own in the launcher's executable (an ELF file) that
/// holds the payload's file offset: 8 bytes, little-endian, 0 when no
/// payload is appended. The launcher reads it as a variable; the build
/// writes it when it appends the payload.
class KrPayloadSection {
public:
    static constexpr std::string_view name = ".rackmoor_payload";

    /// Writes `offset` into the section of the executable `image`. Throws
    /// std::runtime_error when the image is no 64-bit little-endian ELF file
    /// or has no such section of at least 8 bytes inside the file.
    static void writeOffset(std::vector<std::uint8_t>& image, std::uint64_t offset);
};
