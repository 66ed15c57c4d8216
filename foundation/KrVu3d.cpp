#include "foundation/KrVu3d.h"

#include "foundation/KrDirectory.h"
#include "foundation/KrLogicalDrive.h"
#include "platform/files/PlatformFileSystem.h"

#include <cstdlib>

namespace {
constexpr char separator = platform::FileSystem::separator;

std::optional<std::string> dataFolder;

std::string withTrailingSeparator(std::string path)
{
    if (path.empty() || path.back() != separator)
        path += separator;
    return path;
}

std::shared_ptr<KrDirectory> directoryWithExtension(const std::string& path, const std::string& extension)
{
    auto folder = KrLogicalDrive::directoryAtPath(path);
    if (folder)
        folder->defaultFileExtension(extension);
    return folder;
}
}

void KrVu3d::setDataFolder(std::optional<std::string> folder)
{
    dataFolder = std::move(folder);
}

std::string KrVu3d::rootPath()
{
    if (dataFolder)
        return withTrailingSeparator(platform::FileSystem::absolutePath(*dataFolder));
    if (const char* fromEnvironment = std::getenv(dataEnvironmentVariable); fromEnvironment && *fromEnvironment)
        return withTrailingSeparator(platform::FileSystem::absolutePath(fromEnvironment));
    return KrLogicalDrive::startupDriveAndDirectoryString() + separator + "VU3D" + separator;
}

std::string KrVu3d::resourcesPath() { return rootPath() + "resources" + separator; }
std::string KrVu3d::krResourcesPath() { return resourcesPath() + "KR Resources" + separator; }
std::string KrVu3d::bitmapPath() { return rootPath() + "BITMAPS" + separator; }
std::string KrVu3d::geometryPath() { return rootPath() + "GEOMETRY" + separator; }
std::string KrVu3d::partPath() { return rootPath() + "Parts" + separator; }
std::string KrVu3d::wavPath() { return rootPath() + "WAVS" + separator; }

std::shared_ptr<KrDirectory> KrVu3d::bitmapDirectory() { return directoryWithExtension(bitmapPath(), "bmp"); }
std::shared_ptr<KrDirectory> KrVu3d::geometryDirectory() { return directoryWithExtension(geometryPath(), "geo"); }
std::shared_ptr<KrDirectory> KrVu3d::partDirectory() { return directoryWithExtension(partPath(), "stb"); }
std::shared_ptr<KrDirectory> KrVu3d::wavDirectory() { return directoryWithExtension(wavPath(), ""); }
std::shared_ptr<KrDirectory> KrVu3d::krResourcesDirectory() { return directoryWithExtension(krResourcesPath(), ""); }
