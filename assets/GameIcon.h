#pragma once

#include "platform/gui/ImageFile.h"

#include <filesystem>
#include <vector>

/// The program's icon for the desktop menu: the eight ball on the cloth.
class GameIcon {
public:
    /// The sizes written, in pixels a side (the icon theme's folders).
    static const std::vector<int>& sizes();
    /// The icon drawn at `size` pixels a side.
    static platform::RgbImage draw(int size);
    /// Writes `<folder>/<N>x<N>/apps/rackmoor.png` for every size; throws
    /// std::runtime_error naming the file that cannot be written.
    static void writeTheme(const std::filesystem::path& folder);
};
