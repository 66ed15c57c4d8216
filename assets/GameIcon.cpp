#include "assets/GameIcon.h"

#include "assets/BitmapPainting.h"
#include "assets/DigitGlyphs.h"
#include "platform/gui/ImageCanvas.h"

#include <stdexcept>
#include <string>

const std::vector<int>& GameIcon::sizes()
{
    static const std::vector<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

platform::RgbImage GameIcon::draw(int size)
{
    const platform::CanvasColor cloth{0.05, 0.45, 0.2};
    const platform::CanvasColor black{0.04, 0.04, 0.05};
    const platform::CanvasColor white{1, 1, 1};
    platform::ImageCanvas canvas(size, size, cloth);
    const double s = size;
    const double centre = s / 2;
    const double radius = s * 0.44;
    canvas.fillEllipse(centre + s * 0.03, centre + s * 0.04, radius, radius, bitmapPainting::shade(cloth, 0.55));
    canvas.fillEllipse(centre, centre, radius, radius, black);
    // A highlight up and to the left, where the room's light falls.
    canvas.fillEllipse(centre - radius * 0.45, centre - radius * 0.5, radius * 0.3, radius * 0.2,
        bitmapPainting::mix(black, white, 0.35));
    canvas.fillEllipse(centre, centre, radius * 0.46, radius * 0.46, white);
    if (size >= 24)
        DigitGlyphs::draw(canvas, "8", centre, centre, radius * 0.6, black);
    else
        canvas.fillEllipse(centre, centre, radius * 0.18, radius * 0.24, black);
    return {size, size, canvas.rgbRowsBottomUp()};
}

void GameIcon::writeTheme(const std::filesystem::path& folder)
{
    for (const int size : sizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto apps = folder / name / "apps";
        std::filesystem::create_directories(apps);
        const auto file = (apps / "rackmoor.png").string();
        if (const auto problem = platform::ImageFile::writePng(file, draw(size)); !problem.empty())
            throw std::runtime_error("cannot write " + file + ": " + problem);
    }
}
