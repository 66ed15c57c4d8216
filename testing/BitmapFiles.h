#pragma once

// Bitmap files written with the system's own writer, for tests and benchmarks
// that need textures.

#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

/// Writes a 24-bit bitmap of one red-green-blue colour at `path`, making its folders.
inline void writeBitmapOfOneColour(const std::filesystem::path& path, int width, int height,
                                   const std::array<std::uint8_t, 3>& colour)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), colour.begin(), colour.end());
    std::filesystem::create_directories(path.parent_path());
    KrBitmapWriter::writeToFilename(*KrTextureImage::create(width, height, 3, pixels), path.string());
}
