// Writes the seed inputs of the bitmap reader's fuzz target into a folder:
// 24-bit files made by the writer with every amount of row padding, and the
// variants the reader also takes (top-down rows, an image size of 0, 8 bits
// per pixel, a longer header), plus a cut file.

#include "testing/BitmapFileBytes.h"
#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string written(int width, int height)
{
    std::vector<std::uint8_t> pixels(std::size_t(width * height * 3));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i * 37 + 11);
    return KrBitmapWriter::bytesFor(*KrTextureImage::create(width, height, 3, pixels));
}

void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: bitmap_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 3}})
        write(folder, std::to_string(width) + "x" + std::to_string(height) + ".bmp", written(width, height));

    std::string topDown = written(3, 2);
    bitmap_bytes::patch(topDown, bitmap_bytes::offset::height, std::uint32_t(-2), 4);
    write(folder, "top-down.bmp", topDown);
    std::string sizeZero = written(3, 2);
    bitmap_bytes::patch(sizeZero, bitmap_bytes::offset::sizeImage, 0, 4);
    write(folder, "size-zero.bmp", sizeZero);
    const std::string cut = written(5, 3);
    write(folder, "cut.bmp", cut.substr(0, cut.size() - 7));

    write(folder, "palette.bmp",
          bitmap_bytes::file({.width = 3, .height = 2, .bitCount = 8}, bitmap_bytes::greyPalette(256),
                             bitmap_bytes::row8({0, 128, 255}) + bitmap_bytes::row8({1, 2, 3})));
    write(folder, "long-header.bmp",
          bitmap_bytes::file({.width = 2, .height = -2, .infoSize = 124}, "",
                             bitmap_bytes::row24({{1, 2, 3}, {4, 5, 6}}) + bitmap_bytes::row24({{7, 8, 9}, {0, 0, 0}})));
    return 0;
}
