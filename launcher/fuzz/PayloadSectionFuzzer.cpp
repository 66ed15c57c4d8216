// Fuzz target for finding the payload's section in an executable, ELF or PE:
// any input is either refused with std::runtime_error and left unchanged, or
// gets the offset written into 8 bytes of it, nothing else changed and its
// size kept.

#include "launcher/KrPayloadSection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {
constexpr std::uint64_t offset = 0x8877665544332211;

bool holdsOffsetAt(const std::vector<std::uint8_t>& image, std::size_t at)
{
    if (at > image.size() || image.size() - at < 8)
        return false;
    for (int b = 0; b < 8; ++b)
        if (image[at + b] != static_cast<std::uint8_t>(offset >> (8 * b)))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> original(data, data + size);
    auto image = original;
    try {
        KrPayloadSection::writeOffset(image, offset);
    } catch (const std::runtime_error&) {
        if (image != original)
            std::abort();
        return 0;
    }
    if (image.size() != size)
        std::abort();
    const auto first = std::mismatch(image.begin(), image.end(), original.begin()).first;
    if (first == image.end())
        return 0; // the section held this offset already
    const auto last = std::mismatch(image.rbegin(), image.rend(), original.rbegin()).first;
    const std::size_t from = static_cast<std::size_t>(first - image.begin());
    const std::size_t to = size - 1 - static_cast<std::size_t>(last - image.rbegin());
    // Some 8 bytes holding the offset cover every changed byte.
    for (std::size_t at = to >= 7 ? to - 7 : 0; at <= from; ++at)
        if (holdsOffsetAt(image, at))
            return 0;
    std::abort();
}
