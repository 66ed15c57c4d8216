#pragma once

#include "platform/gui/ImageCanvas.h"

#include <string>
#include <vector>

/// Numbers drawn as strokes, so that the bitmaps need no font: each digit is
/// a few lines and curves in a box 0.6 wide and 1 high.
class DigitGlyphs {
public:
    /// The strokes of one digit, in glyph units, y downwards from the top.
    static std::vector<std::vector<platform::CanvasPoint>> strokes(char digit);
    /// Draws `number` centred on (centreX, centreY), `height` pixels high.
    static void draw(platform::ImageCanvas& canvas, const std::string& number, double centreX, double centreY,
                     double height, platform::CanvasColor color);
};
