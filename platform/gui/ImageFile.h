#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A picture as GL reads it back: red, green and blue bytes, rows from the
/// bottom up.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgbRowsFromBottom;
};

/// Picture files, through the window system's image reader and writer.
class ImageFile {
public:
    /// Writes the image as a PNG file at `path`. Answers the writer's error
    /// text, empty when the file was written.
    static std::string writePng(const std::string& path, const RgbImage& image);
    /// The picture in the file (any format the window system reads), or
    /// nothing when it cannot be read.
    static std::optional<RgbImage> read(const std::string& path);
};

} // namespace platform
