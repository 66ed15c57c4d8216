#pragma once

#include <filesystem>
#include <string>

/// The file itself when it exists, else the file of that name that
/// `findBelowItsFolder` finds below its kind's data folder (it fails, naming
/// the file, when there is none).
inline std::string dataFilePath(const std::string& file, std::string (*findBelowItsFolder)(const std::string&))
{
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored))
        return file;
    return findBelowItsFolder(file);
}
