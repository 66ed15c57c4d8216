#include "platform/gui/ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

/// Each pixel is sampled on a grid of this many points a side: a shape
/// covering k of them paints the pixel with k / (grid * grid) of its opacity.
constexpr int samplesPerSide = 4;

std::uint8_t channel(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

/// The square of the distance from `point` to the segment from `from` to `to`.
double squaredDistanceToSegment(CanvasPoint point, CanvasPoint from, CanvasPoint to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double lengthSquared = dx * dx + dy * dy;
    double along = 0;
    if (lengthSquared > 0)
        along = std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / lengthSquared, 0.0, 1.0);
    const double nearX = from.x + along * dx - point.x;
    const double nearY = from.y + along * dy - point.y;
    return nearX * nearX + nearY * nearY;
}

/// The even-odd rule: a point is inside when a ray from it crosses the
/// outline an odd number of times.
bool insidePolygon(CanvasPoint point, const std::vector<CanvasPoint>& points)
{
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const CanvasPoint& a = points[i];
        const CanvasPoint& b = points[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

/// The smallest box holding the points, grown by `margin` on every side.
struct Box {
    double left, top, right, bottom;
};

Box boundsOf(const std::vector<CanvasPoint>& points, double margin)
{
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const auto& point : points) {
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

} // namespace

/// The pixels, red, green and blue bytes, rows from the top down.
class ImageCanvas::Native {
public:
    Native(int width, int height) : width_(width), height_(height), bytes_(std::size_t(width) * height * 3) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* at(int x, int y) { return bytes_.data() + (std::size_t(y) * width_ + x) * 3; }
    const std::uint8_t* at(int x, int y) const { return bytes_.data() + (std::size_t(y) * width_ + x) * 3; }

    /// Paints `color` over the pixels of the box (left, top, right, bottom)
    /// where `inside` holds for the sample points, by the share of them.
    void fill(double left, double top, double right, double bottom, CanvasColor color,
              const std::function<bool(CanvasPoint)>& inside)
    {
        const int firstX = std::max(0, static_cast<int>(std::floor(left)));
        const int firstY = std::max(0, static_cast<int>(std::floor(top)));
        const int endX = std::min(width_, static_cast<int>(std::ceil(right)));
        const int endY = std::min(height_, static_cast<int>(std::ceil(bottom)));
        const double source[] = {std::clamp(color.red, 0.0, 1.0) * 255, std::clamp(color.green, 0.0, 1.0) * 255,
                                 std::clamp(color.blue, 0.0, 1.0) * 255};
        const double opacity = std::clamp(color.alpha, 0.0, 1.0);
        for (int y = firstY; y < endY; ++y)
            for (int x = firstX; x < endX; ++x) {
                int covered = 0;
                for (int j = 0; j < samplesPerSide; ++j)
                    for (int i = 0; i < samplesPerSide; ++i)
                        covered += inside({x + (i + 0.5) / samplesPerSide, y + (j + 0.5) / samplesPerSide});
                if (covered == 0)
                    continue;
                const double share = opacity * covered / (samplesPerSide * samplesPerSide);
                std::uint8_t* pixel = at(x, y);
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(std::lround(pixel[c] + (source[c] - pixel[c]) * share));
            }
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

ImageCanvas::ImageCanvas(int width, int height, CanvasColor background)
    : native_(std::make_unique<Native>(std::max(0, width), std::max(0, height)))
{
    for (int y = 0; y < native_->height(); ++y)
        for (int x = 0; x < native_->width(); ++x)
            setPixel(x, y, background);
}

ImageCanvas::~ImageCanvas() = default;

int ImageCanvas::width() const { return native_->width(); }
int ImageCanvas::height() const { return native_->height(); }

CanvasColor ImageCanvas::pixel(int x, int y) const
{
    const std::uint8_t* pixel = native_->at(x, y);
    return {pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0, 1};
}

void ImageCanvas::setPixel(int x, int y, CanvasColor color)
{
    std::uint8_t* pixel = native_->at(x, y);
    pixel[0] = channel(color.red);
    pixel[1] = channel(color.green);
    pixel[2] = channel(color.blue);
}

void ImageCanvas::fillRectangle(double x, double y, double width, double height, CanvasColor color)
{
    const double left = std::min(x, x + width);
    const double right = std::max(x, x + width);
    const double top = std::min(y, y + height);
    const double bottom = std::max(y, y + height);
    native_->fill(left, top, right, bottom, color, [&](CanvasPoint point) {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    });
}

void ImageCanvas::fillEllipse(double centreX, double centreY, double radiusX, double radiusY, CanvasColor color)
{
    if (radiusX <= 0 || radiusY <= 0)
        return;
    native_->fill(centreX - radiusX, centreY - radiusY, centreX + radiusX, centreY + radiusY, color,
                  [&](CanvasPoint point) {
                      const double u = (point.x - centreX) / radiusX;
                      const double v = (point.y - centreY) / radiusY;
                      return u * u + v * v <= 1;
                  });
}

void ImageCanvas::fillPolygon(const std::vector<CanvasPoint>& points, CanvasColor color)
{
    if (points.size() < 3)
        return;
    const Box box = boundsOf(points, 0);
    native_->fill(box.left, box.top, box.right, box.bottom, color,
                  [&](CanvasPoint point) { return insidePolygon(point, points); });
}

void ImageCanvas::strokePolyline(const std::vector<CanvasPoint>& points, double width, CanvasColor color, bool closed)
{
    if (points.empty() || width <= 0)
        return;
    const double half = width / 2;
    const std::size_t count = points.size();
    // A closed line has a segment back to its start; a single point is a dot.
    const std::size_t segments = closed && count > 2 ? count : std::max<std::size_t>(count - 1, 1);
    const auto segmentEnd = [&](std::size_t i) { return points[closed ? (i + 1) % count : std::min(i + 1, count - 1)]; };
    const Box box = boundsOf(points, half);
    // Round ends and joins: the points within half the width of a segment.
    native_->fill(box.left, box.top, box.right, box.bottom, color, [&](CanvasPoint point) {
        for (std::size_t i = 0; i < segments; ++i)
            if (squaredDistanceToSegment(point, points[i], segmentEnd(i)) <= half * half)
                return true;
        return false;
    });
}

std::vector<std::uint8_t> ImageCanvas::rgbRowsBottomUp() const
{
    std::vector<std::uint8_t> bytes;
    const auto rowBytes = std::size_t(native_->width()) * 3;
    bytes.reserve(rowBytes * std::size_t(native_->height()));
    for (int row = native_->height() - 1; row >= 0; --row) {
        const auto* line = native_->at(0, row);
        bytes.insert(bytes.end(), line, line + rowBytes);
    }
    return bytes;
}

} // namespace platform
