// Fuzz target for the cursor file reader: any input is either refused with a
// KrError or read into a cursor whose pixels fill it and whose hot spot lies
// on it.

#include "foundation/KrError.h"
#include "interaction/KrCursorFileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::CursorImage cursor;
    try {
        cursor = KrCursorFileReader::fromBytes({data, size}, "fuzz.cur");
    } catch (const KrError&) {
        return 0;
    }
    const auto side = [](int value) { return value >= 1 && value <= KrCursorFileReader::maxSide; };
    if (!side(cursor.width) || !side(cursor.height) ||
        cursor.rgbaRowsFromTop.size() != std::size_t(cursor.width) * std::size_t(cursor.height) * 4 ||
        cursor.hotSpotX < 0 || cursor.hotSpotX >= cursor.width || cursor.hotSpotY < 0 ||
        cursor.hotSpotY >= cursor.height)
        std::abort();
    return 0;
}
