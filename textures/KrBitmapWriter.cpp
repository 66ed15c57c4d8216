/*
 * Builds the complete file in memory before touching the disk, so that a refused image leaves an
 * existing file as it was. bytesFor checks the image, works out the sizes, lets the two header
 * structs append themselves and then adds the rows.
 */
#include "textures/KrBitmapWriter.h"

#include "foundation/KrError.h"
#include "textures/KrBITMAPFILEHEADER.h"
#include "textures/KrTextureImage.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

[[noreturn]] void refuse(const KrTextureImage& image, const std::string& what)
{
    const std::string name = image.filename().empty() ? "an image built in memory" : "the image of " + image.filename();
    throw KrError("bitmap cannot be written", name + ": " + what);
}

} // namespace

std::string KrBitmapWriter::bytesFor(const KrTextureImage& image)
{
    if (image.bytesPerPixel() != 3)
        refuse(image, std::to_string(image.bytesPerPixel()) + " bytes per pixel; 24-bit bitmaps take 3");
    const int width = image.width();
    const int height = image.height();
    // Both sides must be positive before they are cast to size_t below, where a negative one would
    // turn into a huge length.
    if (width < 1 || width > KrTextureImage::maxSide || height < 1 || height > KrTextureImage::maxSide)
        refuse(image, std::to_string(width) + " x " + std::to_string(height) + " pixels; 1 to " +
                          std::to_string(KrTextureImage::maxSide) + " a side can be read back");
    const std::size_t pixelBytes = std::size_t(width) * 3;
    // The row loop indexes by width and height alone, so the buffer has to match them: 2 x 2
    // pixels take exactly 12 bytes.
    if (image.pixels().size() != pixelBytes * std::size_t(height))
        refuse(image, std::to_string(image.pixels().size()) + " pixel bytes; " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels take " + std::to_string(pixelBytes * std::size_t(height)));

    // Rounds up to a multiple of 4: 5 pixels are 15 bytes in a row of 16, while 4 pixels fill
    // their 12 exactly.
    const std::size_t rowLength = (pixelBytes + 3) / 4 * 4;
    const std::size_t headers = KrBITMAPFILEHEADER::size + KrBITMAPINFOHEADER::size;
    KrBITMAPFILEHEADER file;
    file.bfOffBits = std::uint32_t(headers);
    file.bfSize = std::uint32_t(headers + rowLength * std::size_t(height));
    KrBITMAPINFOHEADER info;
    info.biWidth = width;
    // A positive height announces the bottom row first, the order in which the reader keeps
    // pixels, so no row has to move.
    info.biHeight = height;
    info.biBitCount = 24;
    info.biSizeImage = std::uint32_t(rowLength * std::size_t(height));
    // 72 dots per inch, as most programs write.
    info.biXPelsPerMeter = 2835;
    info.biYPelsPerMeter = 2835;

    std::string bytes;
    bytes.reserve(file.bfSize);
    file.appendTo(bytes);
    info.appendTo(bytes);
    const auto& pixels = image.pixels();
    for (int row = 0; row < height; ++row) {
        const std::size_t start = std::size_t(row) * pixelBytes;
        for (std::size_t i = start; i < start + pixelBytes; i += 3) {
            bytes += char(pixels[i + 2]);
            bytes += char(pixels[i + 1]);
            bytes += char(pixels[i]);
        }
        bytes.append(rowLength - pixelBytes, '\0');
    }
    return bytes;
}

void KrBitmapWriter::writeToFilename(const KrTextureImage& image, const std::string& path)
{
    const std::string bytes = bytesFor(image);
    std::ofstream out(path, std::ios::binary);
    // The flush belongs to the test: a full disk may show only when the buffer is written out, and
    // the stream's destructor would not report it.
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
        throw KrError("cannot write bitmap file", path + ": " + std::strerror(errno));
}
