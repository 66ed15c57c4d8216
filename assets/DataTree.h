#pragma once

#include <filesystem>

/// Writes the game's whole data tree into one folder (the folder the game
/// knows as VU3D): geometry, bitmaps, sounds, the scene, the tool cursor and
/// the user's guide, every file made by the project's own writers from the
/// sources alone, so that the same sources give the same bytes.
class DataTree {
public:
    static constexpr const char* guideName = "readme.htm";
    static constexpr const char* sceneName = "roomTable2.stb";

    static void write(const std::filesystem::path& dataFolder);

    /// The geometry files, and the scene "roomTable2.stb" that refers to them.
    static void writeGeometryAndScene(const std::filesystem::path& geometryFolder,
                                      const std::filesystem::path& partsFolder);
    static void writeBitmaps(const std::filesystem::path& folder);
    static void writeGuide(const std::filesystem::path& folder);
    static void writeSounds(const std::filesystem::path& folder);
    static void writeResources(const std::filesystem::path& folder);
};
