// Writes the seeds of the payload section's fuzz target into the folder
// given: a small PE launcher with the section, and one cut off inside its
// section table.

#include "launcher/tests/PeImageFixture.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {
void write(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write-payload-section-seeds FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    auto image = PeImageFixture::bytes();
    write(folder / "launcher.exe", image);
    image.resize(PeImageFixture::payloadSectionHeaderAt + 20);
    write(folder / "cut-in-section-table.exe", image);
    return 0;
}
