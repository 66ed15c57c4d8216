#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class KrDataArchive;
class KrDirectory;

/// The folder tree of the game's data files: one root folder ("VU3D" beside
/// the executable unless overridden) with a subfolder per kind of file.
/// Every directory operation walks the file system from the drive's root again.
class KrVu3d {
public:
    /// The environment variable that names the data folder.
    static constexpr const char* dataEnvironmentVariable = "RACKMOOR_DATA";

    /// Makes `folder` the data root for the rest of the run (the --data option);
    /// nothing restores the default lookup.
    static void setDataFolder(std::optional<std::string> folder);

    /// Makes `payload` (the data packed into the executable) the first place
    /// every kind of file is looked for; none looks in the data folder only.
    static void setPayload(std::shared_ptr<const KrDataArchive> payload);
    /// The contents of the payload's file `fileName` anywhere below `folder`
    /// (one of the folder names below, or "" for the root), found as the data
    /// folder finds it; none without a payload or such a file.
    static std::optional<std::span<const std::uint8_t>> packedFile(std::string_view folder, std::string_view fileName);
    /// The folder names below the data root, as the payload's names use them.
    static constexpr const char* bitmapFolder = "BITMAPS";
    static constexpr const char* geometryFolder = "GEOMETRY";
    static constexpr const char* partFolder = "Parts";
    static constexpr const char* wavFolder = "WAVS";
    static constexpr const char* krResourcesFolder = "resources/KR Resources";

    /// The data root with a trailing separator: the --data folder, else the
    /// RACKMOOR_DATA folder, else the start directory + "/VU3D/", else (when
    /// that is no folder) the installed start directory + "/../share/rackmoor/VU3D/".
    static std::string rootPath();
    static std::string resourcesPath();
    static std::string krResourcesPath();
    static std::string bitmapPath();
    static std::string geometryPath();
    static std::string partPath();
    static std::string wavPath();

    static std::shared_ptr<KrDirectory> bitmapDirectory();
    static std::shared_ptr<KrDirectory> geometryDirectory();
    static std::shared_ptr<KrDirectory> partDirectory();
    static std::shared_ptr<KrDirectory> wavDirectory();
    /// The folder of the system's own resources (the tool cursor).
    static std::shared_ptr<KrDirectory> krResourcesDirectory();

    /// The operations keep nothing between calls; present for the start-up sequence.
    static void resetCaches() {}
};
