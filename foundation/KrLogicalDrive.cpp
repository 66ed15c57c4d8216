/*
 * Finds drives and resolves full paths to folders, starting at the matching drive's root. Letters
 * and drive objects are kept for the whole program, the drives being built from the kept letters.
 */
#include "foundation/KrLogicalDrive.h"

#include "foundation/KrDirectory.h"
#include "platform/files/PlatformFileSystem.h"

#include <optional>

namespace {
// Unset means not asked yet, so an empty list of drives is kept like any other.
std::optional<std::vector<std::string>> keptLetters;
std::optional<std::vector<std::shared_ptr<KrLogicalDrive>>> keptDrives;
}

const std::vector<std::string>& KrLogicalDrive::availableDriveLetters()
{
    if (!keptLetters)
        keptLetters = platform::FileSystem::logicalDriveLetters();
    return *keptLetters;
}

const std::vector<std::shared_ptr<KrLogicalDrive>>& KrLogicalDrive::availableDrives()
{
    if (!keptDrives) {
        keptDrives.emplace();
        for (const auto& letter : availableDriveLetters())
            keptDrives->push_back(krNew<KrLogicalDrive>(letter));
    }
    return *keptDrives;
}

std::shared_ptr<KrDirectory> KrLogicalDrive::directoryAtPath(const std::string& path)
{
    // A path that can't be split into drive and rest gives null, as does a drive that isn't in the
    // kept list.
    const auto split = platform::FileSystem::splitDrive(path);
    if (!split)
        return nullptr;
    for (const auto& drive : availableDrives()) {
        if (platform::namesMatch(drive->letter(), split->driveLetter))
            return drive->directoryAtRelativePath(split->relativePath);
    }
    return nullptr;
}

std::string KrLogicalDrive::startupDriveAndDirectoryString()
{
    return platform::FileSystem::executableDirectory();
}

void KrLogicalDrive::resetCaches()
{
    // Both go together, or drives would be rebuilt from old letters. References returned earlier
    // by the two list getters dangle after this.
    keptLetters.reset();
    keptDrives.reset();
}

std::shared_ptr<KrRootDirectory> KrLogicalDrive::getRootDirectory() const
{
    return std::make_shared<KrRootDirectory>(platform::FileSystem::rootPathString(letter_));
}

std::shared_ptr<KrDirectory> KrLogicalDrive::directoryAtRelativePath(const std::string& relativePath) const
{
    return getRootDirectory()->subdirectoryAtPath(relativePath);
}
