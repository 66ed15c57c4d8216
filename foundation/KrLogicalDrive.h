#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string>
#include <vector>

class KrDirectory;
class KrRootDirectory;

/// A drive of the file system, the starting point of every folder walk.
class KrLogicalDrive : public KrAbstractObject {
public:
    explicit KrLogicalDrive(std::string letter) : letter_(std::move(letter)) {}

    /// The letters of the drives available, asked once and kept until resetCaches.
    static const std::vector<std::string>& availableDriveLetters();
    static const std::vector<std::shared_ptr<KrLogicalDrive>>& availableDrives();
    /// The folder at a fully qualified path, walked down from its drive's root;
    /// null when no available drive holds the path. Throws "no such path" when
    /// a folder on the way is missing.
    static std::shared_ptr<KrDirectory> directoryAtPath(const std::string& path);
    /// The start directory: the folder that holds the running executable.
    static std::string startupDriveAndDirectoryString();
    /// Forgets the kept drive lists, so that drives connected since are seen.
    static void resetCaches();

    const std::string& letter() const { return letter_; }
    void letter(std::string value) { letter_ = std::move(value); }

    std::shared_ptr<KrRootDirectory> getRootDirectory() const;
    /// The folder at a path relative to this drive's root.
    std::shared_ptr<KrDirectory> directoryAtRelativePath(const std::string& relativePath) const;

private:
    std::string letter_;
};
