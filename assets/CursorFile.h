#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A Windows cursor file (".cur") holding one 32 × 32 monochrome image, and
/// the rotate cursor of the interactive tool ("rotate.cur") drawn into it.
///
/// The file: a 6-byte header (reserved 0, type 2 for a cursor, one image), one
/// 16-byte directory entry (width 32, height 32, no palette count, the hot
/// spot's x and y, the image's size and its offset 22), then the image: a
/// 40-byte bitmap information header (width 32, height 64 for the two masks,
/// 1 plane, 1 bit per pixel, no compression, the size of both masks), a
/// 2-entry palette (black, white), the XOR mask and the AND mask, each 32 rows
/// of 4 bytes, bottom row first. Where the AND bit is 1 the screen shows
/// through; where it is 0 the XOR bit picks black (0) or white (1).
class CursorFile {
public:
    static constexpr int size = 32;

    enum class Pixel : std::uint8_t { transparent, black, white };

    /// `pixels` holds `size` rows of `size` pixels, top row first.
    static std::string bytesFor(const std::vector<Pixel>& pixels, int hotSpotX, int hotSpotY);

    /// The rotate cursor: a white circular arrow outlined in black round
    /// the hot spot at its centre.
    static std::vector<Pixel> rotatePixels();
    static constexpr int rotateHotSpot = 16;
    static std::string rotateCursor() { return bytesFor(rotatePixels(), rotateHotSpot, rotateHotSpot); }
};
