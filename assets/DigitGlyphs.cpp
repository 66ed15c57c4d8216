#include "assets/DigitGlyphs.h"

#include "foundation/KrError.h"

#include <cmath>
#include <numbers>

namespace {

using platform::CanvasPoint;
using Stroke = std::vector<CanvasPoint>;

constexpr double glyphWidth = 0.6;
constexpr double strokeWidth = 0.17;
constexpr double letterGap = 0.12;

/// Points on an elliptic arc from `from` to `to` degrees, counter-clockwise
/// as seen (y runs downwards).
Stroke arc(double cx, double cy, double rx, double ry, double from, double to, int steps = 16)
{
    Stroke points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return points;
}

Stroke bezier(CanvasPoint p0, CanvasPoint p1, CanvasPoint p2, int steps = 10)
{
    Stroke points;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double u = 1 - t;
        points.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return points;
}

Stroke joined(Stroke first, const Stroke& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<Stroke> turnedHalfRound(const std::vector<Stroke>& strokes)
{
    std::vector<Stroke> turned;
    for (const auto& stroke : strokes) {
        Stroke points;
        for (const auto& p : stroke)
            points.push_back({glyphWidth - p.x, 1 - p.y});
        turned.push_back(points);
    }
    return turned;
}

} // namespace

std::vector<std::vector<CanvasPoint>> DigitGlyphs::strokes(char digit)
{
    switch (digit) {
    case '0': return {arc(0.3, 0.5, 0.28, 0.48, 0, 360, 24)};
    case '1': return {{{0.08, 0.22}, {0.36, 0.02}, {0.36, 0.98}}};
    case '2': return {joined(arc(0.3, 0.28, 0.27, 0.26, 160, -35), {{0.03, 0.98}, {0.59, 0.98}})};
    case '3': return {joined(arc(0.3, 0.26, 0.25, 0.24, 150, -90), arc(0.3, 0.74, 0.28, 0.24, 90, -150))};
    case '4': return {{{0.46, 0.98}, {0.46, 0.02}, {0.02, 0.7}, {0.6, 0.7}}};
    case '5':
        return {joined({{0.56, 0.02}, {0.1, 0.02}, {0.05, 0.46}}, arc(0.3, 0.68, 0.28, 0.3, 140, -150))};
    case '6': return {joined(bezier({0.5, 0.02}, {0.02, 0.12}, {0.02, 0.68}), arc(0.3, 0.68, 0.28, 0.3, 180, 540, 24))};
    case '7': return {{{0.02, 0.02}, {0.58, 0.02}, {0.2, 0.98}}};
    case '8': return {arc(0.3, 0.26, 0.23, 0.24, 0, 360, 20), arc(0.3, 0.73, 0.28, 0.25, 0, 360, 20)};
    case '9': return turnedHalfRound(strokes('6'));
    default: throw KrError("no glyph for character", std::string(1, digit));
    }
}

void DigitGlyphs::draw(platform::ImageCanvas& canvas, const std::string& number, double centreX, double centreY,
                       double height, platform::CanvasColor color)
{
    // Two digits sit a little closer and narrower, so that "15" fits where "8" does.
    const double squeeze = number.size() > 1 ? 0.8 : 1.0;
    const double advance = (glyphWidth + letterGap) * height * squeeze;
    const double totalWidth = advance * double(number.size()) - letterGap * height * squeeze;
    double left = centreX - totalWidth / 2;
    const double top = centreY - height / 2;
    for (const char digit : number) {
        for (const auto& stroke : strokes(digit)) {
            std::vector<CanvasPoint> points;
            for (const auto& p : stroke)
                points.push_back({left + p.x * height * squeeze, top + p.y * height});
            canvas.strokePolyline(points, strokeWidth * height, color);
        }
        left += advance;
    }
}
