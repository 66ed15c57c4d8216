#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

/// A colour of the canvas: red, green and blue from 0 to 1, and how opaque
/// it is drawn over what lies below.
struct CanvasColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

struct CanvasPoint {
    double x = 0;
    double y = 0;
};

/// An RGB picture to paint on with antialiased shapes, for the bitmaps the
/// game's data files are made of. Coordinates are pixels, x to the right and
/// y downwards, with pixel (i, j) covering the square from (i, j) to
/// (i + 1, j + 1). It needs no application object and no fonts, and the
/// same drawing gives the same pixels on every run.
class ImageCanvas {
public:
    /// The window system's own part, defined by each platform's implementation.
    class Native;

    ImageCanvas(int width, int height, CanvasColor background);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    int width() const;
    int height() const;

    CanvasColor pixel(int x, int y) const;
    /// Sets the pixel to the colour (alpha ignored).
    void setPixel(int x, int y, CanvasColor color);

    void fillRectangle(double x, double y, double width, double height, CanvasColor color);
    void fillEllipse(double centreX, double centreY, double radiusX, double radiusY, CanvasColor color);
    void fillPolygon(const std::vector<CanvasPoint>& points, CanvasColor color);
    /// A line through the points, `width` pixels wide with round ends and joins.
    void strokePolyline(const std::vector<CanvasPoint>& points, double width, CanvasColor color, bool closed = false);

    /// The pixels as a bitmap keeps them: rows bottom row first, each pixel
    /// red, green, blue, no padding.
    std::vector<std::uint8_t> rgbRowsBottomUp() const;

private:
    std::unique_ptr<Native> native_;
};

} // namespace platform
