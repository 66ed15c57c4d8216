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

    /// The sizes in the Windows icon file, in pixels a side.
    static const std::vector<int>& iconFileSizes();
    /// A Windows icon file (".ico") of the icon at every size of
    /// `iconFileSizes`: a 6-byte header (reserved 0, type 1, the count), a
    /// 16-byte directory entry a picture (width and height, 0 meaning 256;
    /// no palette; 1 plane; 32 bits a pixel; the picture's size and offset),
    /// then each picture as a 40-byte bitmap information header (height
    /// doubled for the two masks), the pixels as blue, green, red and alpha,
    /// bottom row first, and an AND mask of zeros (every pixel opaque), rows
    /// padded to 4 bytes.
    static std::string iconFile();
    /// Writes `iconFile` to `file`; throws std::runtime_error naming the
    /// file when it cannot be written.
    static void writeIconFile(const std::filesystem::path& file);
};
