#pragma once

#include <cstdint>
#include <string>

/// Appends the low `count` bytes of `value` to `bytes`, least significant
/// first, as Windows' file formats store their numbers.
inline void appendLittleEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}
