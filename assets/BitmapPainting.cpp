#include "assets/BitmapPainting.h"

#include "textures/KrTextureImage.h"

#include <algorithm>

namespace bitmapPainting {

std::shared_ptr<KrTextureImage> image(const platform::ImageCanvas& canvas, const std::string& filename)
{
    return KrTextureImage::create(canvas.width(), canvas.height(), 3, canvas.rgbRowsBottomUp(), filename);
}

platform::CanvasColor shade(platform::CanvasColor color, double factor)
{
    return {std::clamp(color.red * factor, 0.0, 1.0), std::clamp(color.green * factor, 0.0, 1.0),
            std::clamp(color.blue * factor, 0.0, 1.0), color.alpha};
}

platform::CanvasColor mix(platform::CanvasColor a, platform::CanvasColor b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            a.alpha + (b.alpha - a.alpha) * t};
}

} // namespace bitmapPainting
