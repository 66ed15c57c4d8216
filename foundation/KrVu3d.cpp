#include "foundation/KrVu3d.h"

#include "foundation/KrDataArchive.h"
#include "foundation/KrDirectory.h"
#include "foundation/KrLogicalDrive.h"
#include "platform/files/PlatformFileSystem.h"

#include <cstdlib>

namespace {
constexpr char separator = platform::FileSystem::separator;

std::optional<std::string> dataFolder;
std::shared_ptr<const KrDataArchive> dataPayload;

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

void KrVu3d::setPayload(std::shared_ptr<const KrDataArchive> payload)
{
    dataPayload = std::move(payload);
}

std::optional<std::span<const std::uint8_t>> KrVu3d::packedFile(std::string_view folder, std::string_view fileName)
{
    if (!dataPayload)
        return std::nullopt;
    if (const auto* entry = dataPayload->fileBelow(folder, fileName))
        return entry->contents;
    return std::nullopt;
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
    // Beside the program (a build, or a game copied anywhere), else where an
    // installation keeps it: bin/../share/rackmoor/VU3D.
    const std::string start = KrLogicalDrive::startupDriveAndDirectoryString() + separator;
    const std::string beside = start + "VU3D" + separator;
    if (!platform::FileSystem::folderIdentity(beside))
        if (const auto installed = platform::FileSystem::folderIdentity(start + "../share/rackmoor/VU3D"))
            return withTrailingSeparator(*installed);
    return beside;
}

std::string KrVu3d::resourcesPath() { return rootPath() + "resources" + separator; }
std::string KrVu3d::krResourcesPath() { return resourcesPath() + "KR Resources" + separator; }
std::string KrVu3d::bitmapPath() { return rootPath() + bitmapFolder + separator; }
std::string KrVu3d::geometryPath() { return rootPath() + geometryFolder + separator; }
std::string KrVu3d::partPath() { return rootPath() + partFolder + separator; }
std::string KrVu3d::wavPath() { return rootPath() + wavFolder + separator; }

std::shared_ptr<KrDirectory> KrVu3d::bitmapDirectory() { return directoryWithExtension(bitmapPath(), "bmp"); }
std::shared_ptr<KrDirectory> KrVu3d::geometryDirectory() { return directoryWithExtension(geometryPath(), "geo"); }
std::shared_ptr<KrDirectory> KrVu3d::partDirectory() { return directoryWithExtension(partPath(), "stb"); }
std::shared_ptr<KrDirectory> KrVu3d::wavDirectory() { return directoryWithExtension(wavPath(), ""); }
std::shared_ptr<KrDirectory> KrVu3d::krResourcesDirectory() { return directoryWithExtension(krResourcesPath(), ""); }
