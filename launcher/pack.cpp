// rackmoor-pack: makes the game as delivered at build time, the launcher
// with the data tree appended as its payload and the payload's offset
// written into the launcher's section for it.

#include "foundation/KrDataArchive.h"
#include "launcher/KrPayloadSection.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: rackmoor-pack LAUNCHER DATA_FOLDER OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto payload = KrDataArchive::write(KrDataArchive::readTree(argv[2]));
        KrPayloadSection::writeOffset(image, image.size());
        image.insert(image.end(), payload.begin(), payload.end());

        const fs::path output = argv[3];
        const fs::path partial = output.string() + ".partial";
        std::ofstream out(partial, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
        fs::permissions(partial, fs::status(argv[1]).permissions());
        // Windows renames onto no existing file.
        std::error_code renameError;
        fs::rename(partial, output, renameError);
        if (renameError) {
            fs::remove(output);
            fs::rename(partial, output);
        }
    } catch (const std::exception& error) {
        std::cerr << "rackmoor-pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
