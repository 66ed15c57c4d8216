// Writes seed inputs for the data payload reader's fuzz target into the
// folder named on the command line: small archives the writer made.

#include "foundation/KrDataArchive.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: data_archive_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto save = [&](const char* name, const std::vector<KrDataArchive::File>& files) {
        const auto bytes = KrDataArchive::write(files);
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    };
    save("empty.rkd", {});
    save("two.rkd", {{"BITMAPS/a.bmp", {'B', 'M', 1, 2}}, {"readme.htm", {}}});
    return 0;
}
