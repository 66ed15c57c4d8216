#pragma once

// Drawing helpers of the GL tests: pixel-exact rectangles and pixel lookups.

#include "gl/KrOpenglLibrary.h"

#include <array>
#include <cstdint>
#include <vector>

using Rgb = std::array<std::uint8_t, 3>;

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb green{0, 255, 0};
inline constexpr Rgb blue{0, 0, 255};

inline KrGlColor glColorOf(const Rgb& rgb)
{
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

/// Sets up the current context so that vertex coordinates are GL window
/// pixels of a surface of the given size (origin bottom left), cleared black.
inline void drawInPixels(int width, int height)
{
    Opengl.viewportxYWidthHeight(0, 0, width, height);
    Opengl.setMatrixModeProjection();
    Opengl.loadMatrix({2.0f / float(width), 0, 0, 0, 0, 2.0f / float(height), 0, 0, 0, 0, -1, 0, -1, -1, 0, 1});
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    Opengl.disable(GL_DEPTH_TEST);
    Opengl.disable(GL_LIGHTING);
    Opengl.clearWithColor(glColorOf(black));
}

/// Fills the pixels from (left, bottom) up to but not including (right, top).
inline void fillPixels(double left, double bottom, double right, double top, const Rgb& rgb)
{
    Opengl.color(glColorOf(rgb));
    Opengl.begin(GL_QUADS);
    Opengl.vertex({left, bottom, 0});
    Opengl.vertex({right, bottom, 0});
    Opengl.vertex({right, top, 0});
    Opengl.vertex({left, top, 0});
    Opengl.end();
}

/// The pixel at a column and a row (counted from the bottom) of RGB rows.
inline Rgb pixelOf(const std::vector<std::uint8_t>& bytes, int width, int column, int row)
{
    const auto at = std::size_t((row * width + column) * 3);
    return {bytes.at(at), bytes.at(at + 1), bytes.at(at + 2)};
}

/// The pixel at GL window position (x, y) of the current context, read back
/// through the binding, which takes window coordinates.
inline Rgb glPixelAt(int x, int y)
{
    const double height = Opengl.getViewportRectangle().height();
    return pixelOf(Opengl.readPixelsAtExtent({double(x), height - y}, {1, 1}), 1, 0, 0);
}
