// Writes the seed inputs of the cursor reader's fuzz target into a folder:
// a cursor of every bitmap depth, one with three images, and a cut file.

#include "testing/CursorFileBytes.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using cursor_bytes::colourRows;
using cursor_bytes::Image;
using cursor_bytes::maskRows;

void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

/// An image of 5 x 3 pixels of the depth, its values running through the palette or the colours.
Image imageOfDepth(std::uint16_t bitCount)
{
    std::vector<std::vector<std::uint32_t>> rows(3, std::vector<std::uint32_t>(5));
    const std::uint32_t colours = bitCount <= 8 ? 1u << bitCount : 0;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            rows[y][x] = colours ? std::uint32_t(y * 5 + x) % colours : std::uint32_t(0x01234567 * (y * 5 + x + 1));
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < colours; ++i)
        palette.push_back(i * 0x010203);
    return {.width = 5, .height = 3, .bitCount = bitCount, .hotSpotX = 2, .hotSpotY = 1,
            .palette = cursor_bytes::palette(palette), .colourRows = colourRows(bitCount, rows),
            .maskRows = maskRows({"10000", "01000", "00101"})};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: cursor_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    for (const std::uint16_t bitCount : {1, 4, 8, 24, 32})
        write(folder, std::to_string(bitCount) + "-bits.cur", cursor_bytes::file({imageOfDepth(bitCount)}));
    write(folder, "three-images.cur", cursor_bytes::file({imageOfDepth(1), imageOfDepth(8), imageOfDepth(32)}));
    const std::string whole = cursor_bytes::file({imageOfDepth(24)});
    write(folder, "cut.cur", whole.substr(0, whole.size() - 9));
    return 0;
}
