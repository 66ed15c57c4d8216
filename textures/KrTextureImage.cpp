/*
 * Reads uncompressed 8-bit and 24-bit bitmaps into pixel buffers, keeps them by name and hands
 * them to GL. imageNamed is the cached way in: it takes a packed file if there is one and
 * otherwise searches the bitmap folder, and both ways meet in fromBitmapBytes. There the tests run
 * in a fixed order, each making sure of what the next one reads, and rows are copied only after
 * checkedRowLength has bounded them. Both uploads check the buffer again, since an image can also
 * be put together without the reader.
 */
#include "textures/KrTextureImage.h"

#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrFileNamePart.h"
#include "foundation/KrVu3d.h"
#include "gl/KrOpenglLibrary.h"
#include "textures/KrBITMAPFILEHEADER.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

// Keyed by bare file name, so requests that differ only in their folder share one image. Holds no
// map until the first request and again after resetCaches.
std::optional<std::map<std::string, std::shared_ptr<KrTextureImage>>> cachedImages;

// 14 + 40 = 54 bytes, the least a file must have before its headers are decoded.
constexpr std::size_t headerBytes = KrBITMAPFILEHEADER::size + KrBITMAPINFOHEADER::size;

[[noreturn]] void fail(const std::string& path, const std::string& text, const std::string& what)
{
    throw KrError(text, path + ": " + what);
}

/// Checks what the reader relies on and answers the length of a row in the
/// file, padding included.
std::uint64_t checkedRowLength(std::span<const std::uint8_t> bytes, const std::string& path,
                               const KrBITMAPFILEHEADER& file, const KrBITMAPINFOHEADER& info)
{
    // Longer headers pass, because the rows are found through bfOffBits and not by counting from
    // the end of the 40 bytes.
    if (info.biSize < KrBITMAPINFOHEADER::size)
        fail(path, "unsupported bitmap format",
             "an information header of " + std::to_string(info.biSize) + " bytes; headers of 40 bytes or more are read");
    // A pixel is thus one or three whole bytes. The single byte of an 8-bit pixel is kept as it
    // stands, without looking at a colour table.
    if (info.biBitCount != 8 && info.biBitCount != 24)
        fail(path, "unsupported bitmap format",
             std::to_string(info.biBitCount) + " bits per pixel; 8 and 24 are read");
    if (info.biCompression != KrBITMAPINFOHEADER::uncompressed)
        fail(path, "unsupported bitmap format",
             "compression " + std::to_string(info.biCompression) + "; only uncompressed rows (0) are read");

    const std::int64_t width = info.biWidth;
    // Widened before the sign is turned, because -2147483648 has no positive counterpart in 32
    // bits.
    const std::int64_t height = info.biHeight < 0 ? -std::int64_t(info.biHeight) : std::int64_t(info.biHeight);
    // Has to come before the division by height below, and it also keeps the products that follow
    // small.
    if (width < 1 || width > KrTextureImage::maxSide || height < 1 || height > KrTextureImage::maxSide)
        fail(path, "bitmap size out of range",
             std::to_string(info.biWidth) + " x " + std::to_string(info.biHeight) + " pixels; 1 to " +
                 std::to_string(KrTextureImage::maxSide) + " a side are read");

    // Rows are padded to whole 4-byte words; a header may leave the image size 0 for that.
    const std::uint64_t pixelBytes = std::uint64_t(width) * (info.biBitCount / 8);
    // 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words or 16 bytes. A stated image size
    // is shared out among the rows instead, dropping the remainder: 50 bytes over 3 rows give 16.
    const std::uint64_t rowLength = info.biSizeImage == 0 ? (std::uint64_t(width) * info.biBitCount + 31) / 32 * 4
                                                          : info.biSizeImage / std::uint64_t(height);
    // The copy takes pixelBytes from each row, so with a shorter row it would run into the next
    // one, or past the end after the last.
    if (rowLength < pixelBytes)
        fail(path, "bitmap rows shorter than their pixels",
             "an image size of " + std::to_string(info.biSizeImage) + " bytes gives rows of " +
                 std::to_string(rowLength) + " bytes; " + std::to_string(width) + " pixels take " +
                 std::to_string(pixelBytes));

    // The sum is taken in 64 bits, so a huge biSize cannot wrap round to a small number and pass.
    if (file.bfOffBits < KrBITMAPFILEHEADER::size + std::uint64_t(info.biSize))
        fail(path, "bitmap pixels overlap its header",
             "the rows start at byte " + std::to_string(file.bfOffBits) + ", inside the " +
                 std::to_string(KrBITMAPFILEHEADER::size + std::uint64_t(info.biSize)) + " bytes of headers");
    // Also computed in 64 bits. For 5 rows of 16 bytes from byte 54 this is 134, and a file of 133
    // bytes is refused; past this test each row lies inside the bytes.
    const std::uint64_t needed = file.bfOffBits + rowLength * std::uint64_t(height);
    if (needed > bytes.size())
        fail(path, "bitmap file shorter than its rows",
             std::to_string(height) + " rows of " + std::to_string(rowLength) + " bytes from byte " +
                 std::to_string(file.bfOffBits) + " end at byte " + std::to_string(needed) + "; the file has " +
                 std::to_string(bytes.size()));
    return rowLength;
}

} // namespace

// Takes the values as given without comparing them; a buffer too small for its size is noticed at
// the upload, in requireWholePixels.
std::shared_ptr<KrTextureImage> KrTextureImage::create(int width, int height, int bytesPerPixel,
                                                       std::vector<std::uint8_t> pixels, std::string filename)
{
    auto image = krNew<KrTextureImage>();
    image->width(width);
    image->height(height);
    image->bytesPerPixel(bytesPerPixel);
    image->pixels(std::move(pixels));
    image->filename(std::move(filename));
    return image;
}

// -- The image cache ----------------------------------------------------------

std::shared_ptr<KrTextureImage> KrTextureImage::imageNamed(const std::string& name)
{
    // Bitmaps are named as geometry files are: what follows the last folder or drive separator.
    const std::string bareName = krFileNamePart(name);
    if (!cachedImages)
        cachedImages.emplace();
    if (const auto found = cachedImages->find(bareName); found != cachedImages->end())
        return found->second;
    // A packed file wins over one in the folder. Its image carries the bare name as filename, one
    // read from the folder its full path.
    const auto packed = KrVu3d::packedFile(KrVu3d::bitmapFolder, bareName);
    auto image = packed ? fromBitmapBytes(*packed, bareName) : readBitmapFile(pathOfBitmapNamed(bareName));
    // Reached only when reading succeeded, so a name that failed is looked up afresh at the next
    // request.
    cachedImages->emplace(bareName, image);
    return image;
}

std::string KrTextureImage::pathOfBitmapNamed(const std::string& name)
{
    std::shared_ptr<KrDirectory> folder;
    try {
        folder = KrVu3d::bitmapDirectory();
    } catch (const KrError& error) {
        // Only a missing folder is turned into the failure below, which names the bitmap as well;
        // other errors pass through unchanged.
        if (error.text() != "no such path")
            throw;
    }
    if (!folder)
        throw KrError("no such bitmap file", name + ": there is no bitmap folder " + KrVu3d::bitmapPath());
    const auto file = folder->findFile(name);
    if (!file)
        throw KrError("no such bitmap file", name + " below " + folder->fullyQualifiedName());
    return file->fullyQualifiedName();
}

void KrTextureImage::resetCaches()
{
    // Drops only the cache's own references: an image still held elsewhere lives on, and the next
    // request for its name reads it anew.
    cachedImages.reset();
}

// -- Reading bitmap files -----------------------------------------------------

std::shared_ptr<KrTextureImage> KrTextureImage::readBitmapFile(const std::string& path)
{
    // A folder, a device or a pipe is no bitmap file, and a pipe could keep the reader waiting.
    std::error_code status;
    // With an error code these calls do not throw. A path that is missing or cannot be examined
    // goes on to the open below, which reports it.
    if (std::filesystem::exists(path, status) && !std::filesystem::is_regular_file(path, status))
        fail(path, "cannot open bitmap file", "not a plain file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(path, "cannot open bitmap file", std::strerror(errno));
    // What the file holds, never what its header claims, and at most one byte past the limit.
    std::vector<std::uint8_t> contents;
    char block[65536];
    // The last, short block makes read fail but still counts in gcount: 70000 bytes arrive as
    // 65536 and then 4464. The loop ends after the block that crosses the limit, so a larger file
    // is not read whole.
    while (contents.size() <= maxFileSize && (in.read(block, sizeof block) || in.gcount() > 0))
        contents.insert(contents.end(), block, block + in.gcount());
    // Stopping inside the limit without reaching the end means a read error. Contents over the
    // limit are left for fromBitmapBytes to refuse.
    if (!in.eof() && contents.size() <= maxFileSize)
        fail(path, "cannot read bitmap file", std::strerror(errno));
    return fromBitmapBytes(contents, path);
}

std::shared_ptr<KrTextureImage> KrTextureImage::fromBitmapBytes(std::span<const std::uint8_t> bytes,
                                                                const std::string& path)
{
    if (bytes.size() > maxFileSize)
        fail(path, "bitmap file too large",
             "more than " + std::to_string(maxFileSize) + " bytes; a bitmap of " + std::to_string(maxSide) +
                 " pixels a side takes less");
    // The length is tested first, so the two letters are looked at only if they are there.
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        fail(path, "not a bitmap file", "it does not start with \"BM\"");
    if (bytes.size() < headerBytes)
        fail(path, "bitmap file shorter than its header",
             std::to_string(bytes.size()) + " bytes; the headers take " + std::to_string(headerBytes));
    const auto file = KrBITMAPFILEHEADER::fromBytes(bytes);
    const auto info = KrBITMAPINFOHEADER::fromBytes(bytes.subspan(KrBITMAPFILEHEADER::size));
    const std::size_t rowLength = checkedRowLength(bytes, path, file, info);

    const int width = info.biWidth;
    // The sign can be turned in an int here, because checkedRowLength has already held the height
    // to maxSide.
    const int height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    const int bytesPerPixel = info.biBitCount / 8;
    const std::size_t pixelBytes = std::size_t(width) * std::size_t(bytesPerPixel);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(pixelBytes * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        // Pixels are kept bottom row first, the order GL takes them in.
        const int fileRow = info.biHeight < 0 ? height - 1 - row : row;
        // Steps by rowLength but copies only pixelBytes, which drops the padding. With 3 rows
        // stored top first, row 0 comes from file row 2; rows of 16 bytes from byte 54 put it at
        // byte 86.
        const auto first = bytes.begin() + std::ptrdiff_t(file.bfOffBits + std::size_t(fileRow) * rowLength);
        pixels.insert(pixels.end(), first, first + std::ptrdiff_t(pixelBytes));
    }
    if (bytesPerPixel == 3) {
        // The file stores blue, green, red.
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            std::swap(pixels[i], pixels[i + 2]);
    }
    return create(width, height, bytesPerPixel, std::move(pixels), path);
}

// -- Uploading ----------------------------------------------------------------

void KrTextureImage::renderImmediate() const
{
    requireWholePixels();
    Opengl.textureImage2DHeightBytesPerPixelImageArray(width_, height_, bytesPerPixel_, pixels_.data());
}

void KrTextureImage::buildMipmaps() const
{
    requireWholePixels();
    // The bytes per pixel double as the number of components, and whatever is not 3 goes up as
    // luminance.
    Opengl.build2DMipmapsComponentsWidthHeightFormatTypePixels(GL_TEXTURE_2D, bytesPerPixel_, width_, height_,
                                                               bytesPerPixel_ == 3 ? GL_RGB : GL_LUMINANCE,
                                                               GL_UNSIGNED_BYTE, pixels_.data());
}

// Negative sizes count as 0, as they would otherwise become huge when made unsigned. A longer
// buffer is accepted: 2 x 2 pixels of 3 bytes need 12, and 16 will do.
void KrTextureImage::requireWholePixels() const
{
    // GL reads width x height pixels from the buffer, whatever it holds.
    const auto needed = std::size_t(std::max(width_, 0)) * std::size_t(std::max(height_, 0)) *
        std::size_t(std::max(bytesPerPixel_, 0));
    if (pixels_.size() < needed)
        throw KrError("image pixels do not fill it",
                      (filename_.empty() ? std::string("an image built in memory") : filename_) + ": " +
                          std::to_string(width_) + " x " + std::to_string(height_) + " pixels of " +
                          std::to_string(bytesPerPixel_) + " bytes need " + std::to_string(needed) + " bytes, " +
                          std::to_string(pixels_.size()) + " are there");
}
