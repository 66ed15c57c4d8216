// Writes seed inputs of the scene reader's fuzz target into a folder: the
// sample scene of the tests (an object of every class), written by the
// writer, and the small hand-written scene the tests start from.

#include "scenefiles/SgSceneWriter.h"
#include "testing/SceneTesting.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: scene_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const scene_testing::DataFolder data;  // the sample's geometry files
    std::ofstream(folder / "sample.stb", std::ios::binary)
        << SgSceneWriter::textFor(scene_testing::sampleScene(scene_testing::standInTextures()));
    std::ofstream(folder / "valid.stb", std::ios::binary) << scene_testing::validScene;
    return 0;
}
