#include "platform/gui/ImageCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::CanvasColor;
using platform::ImageCanvas;

constexpr CanvasColor black{0, 0, 0};
constexpr CanvasColor white{1, 1, 1};
/// A five-pointed star drawn in one stroke, its centre enclosed twice.
const std::vector<platform::CanvasPoint> star{{10, 0.5}, {15.9, 18.6}, {0.5, 7.4}, {19.5, 7.4}, {4.1, 18.6}};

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

TEST(ImageCanvasTest, ShapesCoverTheShareOfEachPixelInsideThem)
{
    struct Case {
        const char* shape;
        std::function<void(ImageCanvas&)> draw;
        int x, y;
        double covered;
    };
    const std::vector<Case> cases{
        {"rectangle on pixel edges", [](ImageCanvas& c) { c.fillRectangle(2, 2, 3, 3, white); }, 2, 2, 1},
        {"rectangle on pixel edges", [](ImageCanvas& c) { c.fillRectangle(2, 2, 3, 3, white); }, 4, 4, 1},
        {"rectangle on pixel edges", [](ImageCanvas& c) { c.fillRectangle(2, 2, 3, 3, white); }, 1, 2, 0},
        {"rectangle on pixel edges", [](ImageCanvas& c) { c.fillRectangle(2, 2, 3, 3, white); }, 5, 4, 0},
        {"rectangle ending mid-pixel", [](ImageCanvas& c) { c.fillRectangle(0, 0, 1.5, 1, white); }, 1, 0, 0.5},
        {"wide ellipse", [](ImageCanvas& c) { c.fillEllipse(10, 10, 8, 3, white); }, 16, 9, 1},
        {"wide ellipse", [](ImageCanvas& c) { c.fillEllipse(10, 10, 8, 3, white); }, 9, 14, 0},
        {"line 2 wide", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 10, 4, 1},
        {"line 2 wide", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 10, 5, 1},
        {"line 2 wide", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 10, 3, 0},
        {"line 2 wide", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 10, 6, 0},
        {"round end, a quarter disc", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 18, 4, 0.785},
        {"round end", [](ImageCanvas& c) { c.strokePolyline({{2, 5}, {18, 5}}, 2, white); }, 19, 5, 0},
        {"open outline", [](ImageCanvas& c) { c.strokePolyline({{4, 4}, {16, 4}, {16, 16}, {4, 16}}, 2, white); }, 4, 10, 0},
        {"closed outline", [](ImageCanvas& c) { c.strokePolyline({{4, 4}, {16, 4}, {16, 16}, {4, 16}}, 2, white, true); }, 4, 10, 1},
        {"star, an arm", [](ImageCanvas& c) { c.fillPolygon(star, white); }, 9, 5, 1},
        {"star, centre (even-odd rule)", [](ImageCanvas& c) { c.fillPolygon(star, white); }, 10, 10, 0},
    };
    for (const auto& c : cases) {
        ImageCanvas canvas(20, 20, black);
        c.draw(canvas);
        EXPECT_NEAR(canvas.pixel(c.x, c.y).red, c.covered, 0.07) << c.shape << " at " << c.x << "," << c.y;
    }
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
