#pragma once

#include <cstdint>

/// A colour with 8 bits per channel, as windows and dialogs take it.
struct KrColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const KrColor&, const KrColor&) = default;
};
