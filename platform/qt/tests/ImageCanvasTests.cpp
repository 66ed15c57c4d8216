#include "platform/gui/ImageCanvas.h"

#include <gtest/gtest.h>

namespace {

using platform::CanvasColor;
using platform::ImageCanvas;

constexpr CanvasColor black{0, 0, 0};
constexpr CanvasColor white{1, 1, 1};

TEST(ImageCanvasTest, RowsComeBottomFirstAsRedGreenBlue)
{
    ImageCanvas canvas(2, 2, black);
    canvas.setPixel(0, 1, {1, 0, 0});  // bottom left
    canvas.setPixel(1, 0, {0, 0, 1});  // top right
    EXPECT_EQ(canvas.rgbRowsBottomUp(), (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}));
}

TEST(ImageCanvasTest, ShapesCoverTheirPixelsAndBlendTheirEdges)
{
    ImageCanvas canvas(20, 20, black);
    canvas.fillEllipse(10, 10, 5, 5, white);
    EXPECT_EQ(canvas.pixel(10, 10).red, 1.0);
    EXPECT_EQ(canvas.pixel(2, 2).red, 0.0);
    const double edge = canvas.pixel(14, 12).red;
    EXPECT_GT(edge, 0.0);
    EXPECT_LT(edge, 1.0) << "antialiased";

    canvas.fillRectangle(0, 0, 4, 4, {0, 1, 0, 0.5});
    EXPECT_NEAR(canvas.pixel(1, 1).green, 0.5, 0.01) << "half-opaque over black";
}

TEST(ImageCanvasTest, TheSameDrawingGivesTheSamePixels)
{
    auto draw = [] {
        ImageCanvas canvas(16, 8, {0.2, 0.3, 0.4});
        canvas.strokePolyline({{1, 1}, {14, 6}, {3, 7}}, 1.5, {1, 0.5, 0});
        canvas.fillPolygon({{0, 8}, {8, 0}, {16, 8}}, {0, 0, 1, 0.7});
        return canvas.rgbRowsBottomUp();
    };
    EXPECT_EQ(draw(), draw());
}

} // namespace
