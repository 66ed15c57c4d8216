#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

/// Libraries of code loaded while a program runs and kept for the rest of
/// the process (a launcher loading its application's runtime).
namespace SharedLibrary {

/// A library opened, or the system's text for why it could not be.
struct Opened {
    void* handle = nullptr;
    std::string problem;
};

/// The file name of the library called `name`: "lib<name>.so" on Linux,
/// "<name>.dll" on Windows.
std::string fileName(const std::string& name);

/// The folders where a program in `programFolder` keeps the libraries of
/// `application`, in the order to look: beside it, and on Linux also in
/// ../lib/<application>/. None when the program's folder is unknown: the
/// current folder is no place to load code from.
std::vector<std::filesystem::path> applicationFolders(const std::filesystem::path& programFolder,
    const std::string& application);

/// Where `openBySystemSearch` looks, as a message says it.
extern const char* const systemSearchPlaces;

/// Opens the library at `file`; what it needs itself comes from its own
/// folder and the system's.
Opened open(const std::filesystem::path& file);

/// Opens the library of file name `fileName` through the system's search:
/// the library path on Linux; on Windows the program's own folder and the
/// system folder only, never the current folder or PATH.
Opened openBySystemSearch(const std::string& fileName);

/// The entry point `name` of an opened library; null with `problem` set to
/// the system's text when it has none.
void* entryPoint(void* handle, const char* name, std::string& problem);

} // namespace SharedLibrary

} // namespace platform
