/*
 * Draws shapes and single pixels into an RGB image in memory and hands out its bytes. Colours come
 * in as fractions and pass through toQColor(); each shape operation opens its own Painter on the
 * shared image and closes it when done. The image has no alpha channel: a colour's alpha only
 * decides how strongly a shape blends with what is already there.
 */
#include "platform/gui/ImageCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace platform {

/// The picture the canvas draws on.
class ImageCanvas::Native : public QImage {
public:
    using QImage::QImage;
};

namespace {

// Maps a fraction to 0..255, with values outside 0..1 clamped first. 0.5 gives 127.5, which rounds
// to 128, so pixel() later reports about 0.502 and not 0.5.
int channel(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

QColor toQColor(const CanvasColor& color)
{
    return QColor(channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha));
}

QPolygonF toPolygon(const std::vector<CanvasPoint>& points)
{
    QPolygonF polygon;
    for (const auto& point : points)
        polygon << QPointF(point.x, point.y);
    return polygon;
}

/// A painter with antialiasing on, for one drawing operation.
class Painter {
public:
    // An image takes one active painter at a time. Keeping the painter in an object for a single
    // operation ends it before the next one starts.
    explicit Painter(QImage& image) : painter_(&image) { painter_.setRenderHint(QPainter::Antialiasing, true); }
    QPainter* operator->() { return &painter_; }

private:
    QPainter painter_;
};

} // namespace

ImageCanvas::ImageCanvas(int width, int height, CanvasColor background)
    : native_(std::make_unique<Native>(width, height, QImage::Format_RGB888))
{
    // The background's alpha is replaced by 1, as there is nothing beneath it to blend with.
    native_->fill(toQColor({background.red, background.green, background.blue, 1}));
}

ImageCanvas::~ImageCanvas() = default;

int ImageCanvas::width() const { return native_->width(); }
int ImageCanvas::height() const { return native_->height(); }

// Row 0 is the top row here and in setPixel(), whereas rgbRowsBottomUp() starts with the bottom
// one.
CanvasColor ImageCanvas::pixel(int x, int y) const
{
    const QColor color = native_->pixelColor(x, y);
    return {color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1};
}

void ImageCanvas::setPixel(int x, int y, CanvasColor color)
{
    native_->setPixelColor(x, y, toQColor({color.red, color.green, color.blue, 1}));
}

void ImageCanvas::fillRectangle(double x, double y, double width, double height, CanvasColor color)
{
    // The temporary painter lives until the end of this statement, which is long enough for the
    // one call.
    Painter(*native_)->fillRect(QRectF(x, y, width, height), toQColor(color));
}

void ImageCanvas::fillEllipse(double centreX, double centreY, double radiusX, double radiusY, CanvasColor color)
{
    Painter painter(*native_);
    // Without this the default pen would draw a black outline around the shape.
    painter->setPen(Qt::NoPen);
    painter->setBrush(toQColor(color));
    painter->drawEllipse(QPointF(centreX, centreY), radiusX, radiusY);
}

void ImageCanvas::fillPolygon(const std::vector<CanvasPoint>& points, CanvasColor color)
{
    // Qt's default odd-even rule applies, so where an outline crosses itself, areas enclosed twice
    // stay unfilled.
    Painter painter(*native_);
    painter->setPen(Qt::NoPen);
    painter->setBrush(toQColor(color));
    painter->drawPolygon(toPolygon(points));
}

void ImageCanvas::strokePolyline(const std::vector<CanvasPoint>& points, double width, CanvasColor color, bool closed)
{
    Painter painter(*native_);
    painter->setPen(QPen(toQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    // drawPolygon() joins the last point to the first, with a round join there as at the other
    // corners. It would also fill the inside if a brush were set.
    if (closed)
        painter->drawPolygon(toPolygon(points));
    else
        painter->drawPolyline(toPolygon(points));
}

std::vector<std::uint8_t> ImageCanvas::rgbRowsBottomUp() const
{
    std::vector<std::uint8_t> bytes;
    const auto rowBytes = static_cast<std::size_t>(native_->width()) * 3;
    bytes.reserve(rowBytes * static_cast<std::size_t>(native_->height()));
    for (int row = native_->height() - 1; row >= 0; --row) {
        const auto* line = native_->constScanLine(row);
        // Scan lines are padded to four-byte boundaries and the result is not: of a row 5 pixels
        // wide, 15 bytes are copied and the padding byte is left behind.
        bytes.insert(bytes.end(), line, line + rowBytes);
    }
    return bytes;
}

} // namespace platform
