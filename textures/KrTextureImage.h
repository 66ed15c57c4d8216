#pragma once

#include "foundation/KrAbstractObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// The pixels of one bitmap file, read once and kept for the run: rows of
/// `width` × `bytesPerPixel` bytes, bottom row first, without padding; three
/// bytes per pixel are red, green, blue, one byte is a luminance (the palette
/// index of an 8-bit bitmap).
///
/// Images are cached by bare file name (folders removed, extension kept). The
/// reader takes uncompressed Windows bitmaps of 8 or 24 bits per pixel, stored
/// bottom-up or top-down, and refuses anything else with a KrError whose
/// detail starts with the file's name. It allocates only after checking that
/// the file holds every row its header declares.
class KrTextureImage : public KrAbstractObject {
public:
    /// The most pixels a side.
    static constexpr int maxSide = 4096;
    /// The largest file read: a bitmap within `maxSide` fits.
    static constexpr std::size_t maxFileSize = 64 * 1024 * 1024;

    /// An image with the given pixels (rows as the class describes them).
    static std::shared_ptr<KrTextureImage> create(int width, int height, int bytesPerPixel,
                                                  std::vector<std::uint8_t> pixels, std::string filename = {});

    /// The cached image of the bitmap named by `name`'s bare file name, read
    /// from the bitmap folder on the first request. A failed read caches nothing.
    static std::shared_ptr<KrTextureImage> imageNamed(const std::string& name);
    /// The full path of the bitmap of that name below the bitmap folder, as
    /// spelled on disk. Throws "no such bitmap file" when there is none.
    static std::string pathOfBitmapNamed(const std::string& name);
    /// Forgets every cached image; the next request reads its file again.
    static void resetCaches();

    /// Reads a bitmap file; `filename` of the image is the path.
    static std::shared_ptr<KrTextureImage> readBitmapFile(const std::string& path);
    /// Reads `bytes` as the contents of the bitmap file `path`.
    static std::shared_ptr<KrTextureImage> fromBitmapBytes(std::span<const std::uint8_t> bytes,
                                                           const std::string& path);

    /// glTexImage2D of the pixels into level 0 of the bound 2D texture.
    void renderImmediate() const;
    void render() const { renderImmediate(); }
    /// gluBuild2DMipmaps of the pixels into the bound 2D texture.
    void buildMipmaps() const;

    int width() const { return width_; }
    void width(int value) { width_ = value; }
    int height() const { return height_; }
    void height(int value) { height_ = value; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    void bytesPerPixel(int value) { bytesPerPixel_ = value; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void pixels(std::vector<std::uint8_t> value) { pixels_ = std::move(value); }
    /// The full path the pixels were read from.
    const std::string& filename() const { return filename_; }
    void filename(std::string value) { filename_ = std::move(value); }

private:
    /// Throws when the pixels are fewer than width, height and bytes per pixel need.
    void requireWholePixels() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    int bytesPerPixel_ = 0;
    std::string filename_;
};
