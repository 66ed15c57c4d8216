#pragma once

// What the launcher `rackmoor` and the game's runtime library agree on. This
// header holds no C++ types, so that both sides could be built apart.

#include <cstdint>

/// The runtime library's name, without the system's prefix and suffix for
/// library files (librackmoor-runtime.so, rackmoor-runtime.dll).
#define RACKMOOR_RUNTIME_NAME "rackmoor-runtime"
/// The name of the runtime's one entry point.
#define RACKMOOR_RUNTIME_ENTRY "rackmoorRuntimeStart"

extern "C" {
/// Runs the game to its end and returns the process's exit status.
/// `executablePath`: the launcher's own whole path (the payload's file);
/// `payloadOffset`: where the data payload begins in it, 0 when there is none;
/// `tailCount`, `tail`: the command line after the program's name, one
/// argument per string; `showCommand`: how to show the window (10: the
/// system's default).
typedef int (*KrRuntimeStart)(const char* executablePath, std::uint64_t payloadOffset, int tailCount,
    const char* const* tail, int showCommand);

int rackmoorRuntimeStart(const char* executablePath, std::uint64_t payloadOffset, int tailCount,
    const char* const* tail, int showCommand);
}
