#pragma once

#include "sound/KrWAVEFORMATEX.h"

#include <cstdint>

/// What a static sound buffer is made from: the number of sample bytes and
/// their format. (Every buffer of the game is static with volume control, so
/// the flags word of the DirectSound record has no counterpart.)
struct KrDSBUFFERDESC {
    std::uint32_t dwBufferBytes = 0;
    KrWAVEFORMATEX wfxFormat;
};
