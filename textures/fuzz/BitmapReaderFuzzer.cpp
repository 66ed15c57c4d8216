// Fuzz target for the bitmap reader: any input is either refused with a
// KrError or read into an image whose pixels fill it and came from the input;
// a 24-bit image is then written and read back to the same pixels.

#include "foundation/KrError.h"
#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::shared_ptr<KrTextureImage> read(std::span<const std::uint8_t> bytes, const char* name)
{
    return KrTextureImage::fromBitmapBytes(bytes, name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::shared_ptr<KrTextureImage> image;
    try {
        image = read({data, size}, "fuzz.bmp");
    } catch (const KrError&) {
        return 0;
    }
    const std::size_t pixelBytes =
        std::size_t(image->width()) * std::size_t(image->height()) * std::size_t(image->bytesPerPixel());
    if (image->width() < 1 || image->height() < 1 || image->pixels().size() != pixelBytes || pixelBytes > size)
        std::abort();
    if (image->bytesPerPixel() != 3)
        return 0;

    // Whatever the reader accepts in 24 bits, the writer writes and the reader reads back unchanged.
    const std::string written = KrBitmapWriter::bytesFor(*image);
    const auto back = read({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()}, "rewritten.bmp");
    if (back->width() != image->width() || back->height() != image->height() || back->pixels() != image->pixels())
        std::abort();
    return 0;
}
