// rackmoor-assets: writes the game's data tree (run by the build).

#include "assets/DataTree.h"
#include "assets/GameIcon.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: rackmoor-assets DATA_FOLDER [GUIDE_FOLDER [ICON_FOLDER]]\n"
                     "  writes the game's data tree into DATA_FOLDER (the VU3D folder), when\n"
                     "  GUIDE_FOLDER is given a copy of the user's guide there too, and when\n"
                     "  ICON_FOLDER is given the program's icons there as an icon theme's\n"
                     "  folders (16x16/apps/rackmoor.png and larger) and as the Windows\n"
                     "  icon file rackmoor.ico\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        DataTree::write(data);
        if (argc >= 3) {
            std::filesystem::create_directories(argv[2]);
            // An earlier build's copy goes first: the cross build's C++ library
            // refuses to copy over a file even when told to overwrite it.
            const auto guide = std::filesystem::path(argv[2]) / DataTree::guideName;
            std::filesystem::remove(guide);
            std::filesystem::copy_file(data / DataTree::guideName, guide);
        }
        if (argc == 4) {
            GameIcon::writeTheme(argv[3]);
            GameIcon::writeIconFile(std::filesystem::path(argv[3]) / "rackmoor.ico");
        }
    } catch (const std::exception& error) {
        std::cerr << "rackmoor-assets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
