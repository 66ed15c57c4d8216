#pragma once

#include <memory>
#include <optional>
#include <string>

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

    /// The data root with a trailing separator: the --data folder, else the
    /// RACKMOOR_DATA folder, else the start directory + "/VU3D/".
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
