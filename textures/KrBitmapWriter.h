#pragma once

#include <string>

class KrTextureImage;

/// Writes an image of three bytes per pixel as an uncompressed 24-bit Windows
/// bitmap: the 14-byte file header, the 40-byte information header, then the
/// rows bottom row first, each pixel blue, green, red, each row padded with
/// zeros to a whole number of 4-byte words. The header's image size is the
/// size of the padded rows. The game's bitmaps are written with it, and
/// KrTextureImage reads its files back to the same pixels.
///
/// An image it cannot write so is refused with "bitmap cannot be written"
/// before anything is written: another number of bytes per pixel, a size
/// outside what the reader takes, pixels that do not fill the image.
class KrBitmapWriter {
public:
    /// The bytes of the image's bitmap file.
    static std::string bytesFor(const KrTextureImage& image);
    /// Writes the file; fails with "cannot write bitmap file" when it cannot.
    static void writeToFilename(const KrTextureImage& image, const std::string& path);
};
