/*
 * Copies a format chunk to the start of the zeroed record, refusing a longer one because it would
 * overrun the array.
 */
#include "sound/KrWAVEFORMATEX.h"

#include "foundation/KrError.h"

#include <algorithm>
#include <string>

KrWAVEFORMATEX::KrWAVEFORMATEX(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > size)
        throw KrError("format chunk longer than the format record",
                      std::to_string(bytes.size()) + " bytes, the record holds " + std::to_string(size));
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}
