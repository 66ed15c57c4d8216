#include "assets/CursorFile.h"

#include "assets/LittleEndianBytes.h"
#include "foundation/KrError.h"
#include "platform/gui/ImageCanvas.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int rowBytes = CursorFile::size / 8;
constexpr int maskBytes = rowBytes * CursorFile::size;

/// One mask, bottom row first, a bit per pixel, most significant bit leftmost.
std::string mask(const std::vector<CursorFile::Pixel>& pixels, bool (*bit)(CursorFile::Pixel))
{
    std::string bytes;
    for (int row = CursorFile::size - 1; row >= 0; --row) {
        for (int byte = 0; byte < rowBytes; ++byte) {
            std::uint8_t value = 0;
            for (int b = 0; b < 8; ++b)
                if (bit(pixels[std::size_t(row * CursorFile::size + byte * 8 + b)]))
                    value |= std::uint8_t(0x80 >> b);
            bytes += char(value);
        }
    }
    return bytes;
}

} // namespace

std::string CursorFile::bytesFor(const std::vector<Pixel>& pixels, int hotSpotX, int hotSpotY)
{
    if (pixels.size() != std::size_t(size * size) || hotSpotX < 0 || hotSpotX >= size || hotSpotY < 0 ||
        hotSpotY >= size)
        throw KrError("cursor cannot be written", std::to_string(pixels.size()) + " pixels, hot spot (" +
                                                      std::to_string(hotSpotX) + ", " + std::to_string(hotSpotY) + ")");
    constexpr std::uint32_t headerBytes = 6, entryBytes = 16, infoBytes = 40, paletteBytes = 8;
    constexpr std::uint32_t imageBytes = infoBytes + paletteBytes + 2 * maskBytes;
    std::string bytes;
    appendLittleEndian(bytes, 0, 2);  // reserved
    appendLittleEndian(bytes, 2, 2);  // a cursor
    appendLittleEndian(bytes, 1, 2);  // one image
    appendLittleEndian(bytes, size, 1);
    appendLittleEndian(bytes, size, 1);
    appendLittleEndian(bytes, 0, 1);  // no colour count (two colours)
    appendLittleEndian(bytes, 0, 1);  // reserved
    appendLittleEndian(bytes, std::uint32_t(hotSpotX), 2);
    appendLittleEndian(bytes, std::uint32_t(hotSpotY), 2);
    appendLittleEndian(bytes, imageBytes, 4);
    appendLittleEndian(bytes, headerBytes + entryBytes, 4);
    appendLittleEndian(bytes, infoBytes, 4);
    appendLittleEndian(bytes, size, 4);
    appendLittleEndian(bytes, 2 * size, 4);  // the XOR and AND masks stacked
    appendLittleEndian(bytes, 1, 2);         // planes
    appendLittleEndian(bytes, 1, 2);         // bits per pixel
    appendLittleEndian(bytes, 0, 4);         // uncompressed
    appendLittleEndian(bytes, 2 * maskBytes, 4);
    for (int field = 0; field < 4; ++field)
        appendLittleEndian(bytes, 0, 4);  // resolution and colour counts
    appendLittleEndian(bytes, 0x000000, 4);  // palette: black
    appendLittleEndian(bytes, 0xFFFFFF, 4);  //          white
    bytes += mask(pixels, [](Pixel p) { return p == Pixel::white; });
    bytes += mask(pixels, [](Pixel p) { return p == Pixel::transparent; });
    return bytes;
}

std::vector<CursorFile::Pixel> CursorFile::rotatePixels()
{
    // Drawn large and smooth on a canvas, then each pixel taken as the
    // nearest of transparent (the red key), black and white.
    using platform::CanvasColor;
    using platform::CanvasPoint;
    constexpr CanvasColor key{1, 0, 0};
    platform::ImageCanvas canvas(size, size, key);
    const double centre = rotateHotSpot;
    const double radius = 10;
    // An arc of 300 degrees, open at the top right, with an arrowhead at its end.
    std::vector<CanvasPoint> arc;
    const double from = 70, to = 320;
    for (int i = 0; i <= 40; ++i) {
        const double a = (from + (to - from) * i / 40) * std::numbers::pi / 180;
        arc.push_back({centre + radius * std::cos(a), centre - radius * std::sin(a)});
    }
    const double end = to * std::numbers::pi / 180;
    const CanvasPoint tip{centre + radius * std::cos(end), centre - radius * std::sin(end)};
    const CanvasPoint along{-std::sin(end), -std::cos(end)};  // the arc's direction at its end
    const CanvasPoint out{std::cos(end), -std::sin(end)};
    auto head = [&](double grow) {
        const CanvasPoint base{tip.x - along.x * (1 + grow / 2), tip.y - along.y * (1 + grow / 2)};
        return std::vector<CanvasPoint>{{tip.x + along.x * (7 + grow), tip.y + along.y * (7 + grow)},
                                        {base.x + out.x * (6 + grow), base.y + out.y * (6 + grow)},
                                        {base.x - out.x * (6 + grow), base.y - out.y * (6 + grow)}};
    };
    canvas.strokePolyline(arc, 5, {0, 0, 0});
    canvas.fillPolygon(head(1.5), {0, 0, 0});
    canvas.strokePolyline(arc, 2, {1, 1, 1});
    canvas.fillPolygon(head(0), {1, 1, 1});
    // A small cross at the centre shows what the view turns about.
    canvas.fillRectangle(centre - 3, centre - 0.5, 7, 1.5, {0, 0, 0});
    canvas.fillRectangle(centre - 0.5, centre - 3, 1.5, 7, {0, 0, 0});

    std::vector<Pixel> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const CanvasColor c = canvas.pixel(x, y);
            const double toKey = std::pow(c.red - 1, 2) + c.green * c.green + c.blue * c.blue;
            const double toBlack = c.red * c.red + c.green * c.green + c.blue * c.blue;
            const double toWhite = std::pow(c.red - 1, 2) + std::pow(c.green - 1, 2) + std::pow(c.blue - 1, 2);
            pixels.push_back(toKey <= toBlack && toKey <= toWhite ? Pixel::transparent
                             : toBlack <= toWhite                 ? Pixel::black
                                                                  : Pixel::white);
        }
    }
    return pixels;
}
