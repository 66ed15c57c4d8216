#pragma once

#include <cstdint>
#include <ostream>
#include <string>

/// The data packed into the game's executable, made the first place the
/// game's readers look: its bitmaps and geometry files fill their caches at
/// start-up, and the scene, sounds, cursor and guide are read from it when
/// asked for. A damaged payload is reported and the data folder used instead.
class KrRuntimePayload {
public:
    /// Reads the payload at `offset` of `executable` (0: there is none)
    /// unless `dataFolderNamed` (--data or RACKMOOR_DATA: the player wants
    /// that folder read). Problems go to `problems`; answers whether the
    /// payload is in use.
    static bool install(const std::string& executable, std::uint64_t offset, bool dataFolderNamed,
        std::ostream& problems);
};
