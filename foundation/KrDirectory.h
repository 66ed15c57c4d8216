#pragma once

#include "foundation/KrAbstractObject.h"
#include "platform/files/PlatformFileSystem.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class KrFile;

/// A folder of the file system. Nothing is stored between calls: every
/// listing asks the file system again. Names are matched without regard to case.
class KrDirectory : public KrAbstractObject {
public:
    KrDirectory(platform::DirectoryEntry entry, std::string pathString, std::string defaultFileExtension = {});

    /// The folder's own name as spelled on disk.
    virtual std::string name() const { return entry_.name; }
    /// The folder's full path: its path string, the separator, its name.
    virtual std::string fullyQualifiedName() const;
    virtual bool isRoot() const { return false; }

    /// The fully qualified name of the folder that contains this one.
    const std::string& pathString() const { return pathString_; }
    void pathString(std::string value) { pathString_ = std::move(value); }
    void winData(platform::DirectoryEntry entry) { entry_ = std::move(entry); }
    /// The extension of this folder's kind of file; subfolders inherit it.
    const std::string& defaultFileExtension() const { return defaultFileExtension_; }
    void defaultFileExtension(std::string value) { defaultFileExtension_ = std::move(value); }

    std::vector<std::shared_ptr<KrFile>> getFiles() const;
    std::vector<std::shared_ptr<KrDirectory>> getSubdirectories() const;
    bool containsFileNamed(const std::string& fileName) const;

    /// The first folder of the tree below and including this one that directly
    /// holds the file: depth-first, a folder's own files before its subfolders,
    /// subfolders in name order. A folder reached twice (through a link) is
    /// searched once.
    std::shared_ptr<KrDirectory> directoryContaining(const std::string& fileName);
    /// The full name of directoryContaining:, or nothing.
    std::optional<std::string> findPathTo(const std::string& fileName);
    /// The file itself, named as spelled on disk, or null.
    std::shared_ptr<KrFile> findFile(const std::string& fileName);

    /// Follows a relative path of folder names down from this folder; an empty
    /// path is this folder. Throws "no such path" when a folder is missing.
    std::shared_ptr<KrDirectory> subdirectoryAtPath(std::string_view relativePath);

private:
    std::vector<platform::DirectoryEntry> listing() const;
    std::shared_ptr<KrDirectory> subdirectoryFor(const platform::DirectoryEntry& entry) const;
    std::shared_ptr<KrDirectory> searchFor(const std::string& fileName, std::set<std::string>& visited);

    platform::DirectoryEntry entry_;
    std::string pathString_;
    std::string defaultFileExtension_;
};

/// A drive's root folder: no listing entry of its own, an empty name.
class KrRootDirectory : public KrDirectory {
public:
    explicit KrRootDirectory(std::string pathString) : KrDirectory({}, std::move(pathString)) {}

    std::string name() const override { return {}; }
    std::string fullyQualifiedName() const override { return pathString(); }
    bool isRoot() const override { return true; }
};
