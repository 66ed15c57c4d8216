#pragma once

#include "foundation/KrAbstractObject.h"
#include "platform/files/PlatformFileSystem.h"

#include <ostream>
#include <string>

/// A plain file as a folder listing found it.
class KrFile : public KrAbstractObject {
public:
    KrFile(platform::DirectoryEntry entry, std::string pathString)
        : entry_(std::move(entry)), pathString_(std::move(pathString)) {}

    /// The file name as spelled on disk.
    const std::string& name() const { return entry_.name; }
    std::string fullyQualifiedName() const { return pathString_ + platform::FileSystem::separator + entry_.name; }
    /// The fully qualified name of the folder that holds the file.
    const std::string& pathString() const { return pathString_; }
    void pathString(std::string value) { pathString_ = std::move(value); }
    void winData(platform::DirectoryEntry entry) { entry_ = std::move(entry); }

private:
    platform::DirectoryEntry entry_;
    std::string pathString_;
};

/// Writes "a KrFile (name)".
std::ostream& operator<<(std::ostream& out, const KrFile& file);
