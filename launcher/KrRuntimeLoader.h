#pragma once

#include "launcher/KrRuntimeEntry.h"

#include <filesystem>
#include <string>
#include <vector>

/// Finds the runtime library for a launcher and takes its entry point: in
/// the folders where the launcher's system keeps an application's libraries
/// (beside the launcher; on Linux then ../lib/rackmoor/), then through the
/// system's own search (platform::SharedLibrary). The first file found is the
/// one used; a broken one is not passed over for the next.
class KrRuntimeLoader {
public:
    enum class Outcome { loaded, notFound, unusable };

    struct Result {
        Outcome outcome = Outcome::notFound;
        KrRuntimeStart start = nullptr;
        /// The file that failed, and the system's text for the failure.
        std::string file;
        std::string problem;
    };

    /// The runtime library's file name on this system.
    static std::string fileName();

    /// The folders searched before the system's own search, in order; none
    /// when `executable` names no folder (its place is unknown, and the
    /// current folder is no place to load code from).
    static std::vector<std::filesystem::path> folders(const std::filesystem::path& executable);

    /// Loads the runtime for the launcher at `executable`. The library
    /// stays loaded for the rest of the process.
    static Result load(const std::filesystem::path& executable);
};
