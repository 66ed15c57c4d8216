// Feeds arbitrary bytes to the wave file reader: it must answer a format and
// samples that lie within the input, or refuse with a KrError, and never read
// past the input, crash or hang.

#include "foundation/KrError.h"
#include "sound/KrWaveFileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName("fuzz.wav");
    try {
        reader->readContents({data, size});
    } catch (const KrError&) {
        return 0;
    }
    // Samples and format come from the input, so together they cannot be larger.
    if (reader->sampleArray().size() + 8 > size)
        std::abort();
    return 0;
}
