#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

/// A folder below the system's temporary folder that lives as long as the
/// object, for tests that build file trees.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("rackmoor-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Writes a file at a path relative to the folder, creating its folders.
    std::filesystem::path write(const std::string& relativePath, const std::string& contents = {}) const
    {
        const auto file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    std::filesystem::path makeFolder(const std::string& relativePath) const
    {
        const auto folder = path_ / relativePath;
        std::filesystem::create_directories(folder);
        return folder;
    }

private:
    std::filesystem::path path_;
};
