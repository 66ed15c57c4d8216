#pragma once

#include "platform/gui/ImageCanvas.h"

#include <memory>
#include <string>

class KrTextureImage;

/// Small helpers the bitmaps are painted with.
namespace bitmapPainting {

/// The canvas's pixels as a texture image of that file name.
std::shared_ptr<KrTextureImage> image(const platform::ImageCanvas& canvas, const std::string& filename);
/// The colour with each channel multiplied by `factor`.
platform::CanvasColor shade(platform::CanvasColor color, double factor);
/// The colour `t` of the way from `a` to `b`.
platform::CanvasColor mix(platform::CanvasColor a, platform::CanvasColor b, double t);

} // namespace bitmapPainting
