/*
 * Turns the bytes of a Windows cursor file into a picture of RGBA rows, top row first, with its
 * hot spot. The path runs from reading the file, through choosing one directory entry, to checking
 * that entry's bitmap and cutting it into palette, colour rows and mask rows, and last to
 * converting pixel by pixel. Sizes are checked before the bytes they cover are used, and the small
 * helpers rely on this because they check no bounds themselves. Spans refer to the caller's bytes
 * throughout, so only the finished picture owns its data.
 */
#include "interaction/KrCursorFileReader.h"

#include "foundation/KrError.h"
#include "textures/KrBITMAPFILEHEADER.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr std::size_t directoryBytes = 6;
constexpr std::size_t entryBytes = 16;
constexpr std::uint16_t cursorType = 2;

// Never returns, so the code after a failed check can rely on the condition that was tested.
[[noreturn]] void fail(const std::string& path, const std::string& text, const std::string& what)
{
    throw KrError(text, path + ": " + what);
}

// Reads a little-endian number by starting at its last byte: the two bytes 0x20 0x01 give 0x01,
// then 0x0120, which is 288. The caller ensures that offset + count lies within the bytes, and
// count is at most 4, the width of the result.
std::uint32_t unsignedAt(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[offset + std::size_t(i)];
    return value;
}

/// One image of the directory.
struct Entry {
    int width;
    int hotSpotX;
    int hotSpotY;
    // The size and position of the image's data, counted from the start of the file; they are
    // unchecked until imageOf compares them with the file's length.
    std::uint32_t bytesInRes;
    std::uint32_t imageOffset;
};

// Needs 16 readable bytes at the offset, which chosenEntry establishes for the whole directory
// before its first call.
Entry entryAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // A width byte of 0 means 256.
    const int width = bytes[offset] == 0 ? 256 : bytes[offset];
    return {width, int(unsignedAt(bytes, offset + 4, 2)), int(unsignedAt(bytes, offset + 6, 2)),
            unsignedAt(bytes, offset + 8, 4), unsignedAt(bytes, offset + 12, 4)};
}

/// The entry whose width is nearest the standard size; the first of equals.
Entry chosenEntry(std::span<const std::uint8_t> bytes, const std::string& path)
{
    if (bytes.size() < directoryBytes)
        fail(path, "cursor file shorter than its header",
             std::to_string(bytes.size()) + " bytes; the header takes " + std::to_string(directoryBytes));
    if (unsignedAt(bytes, 0, 2) != 0 || unsignedAt(bytes, 2, 2) != cursorType)
        fail(path, "not a cursor file", "it does not start with the cursor header (0, 2)");
    const std::size_t count = unsignedAt(bytes, 4, 2);
    if (count == 0)
        fail(path, "cursor file holds no image", "its directory is empty");
    // Covers every entry at once: 3 images need 6 + 3 * 16 = 54 bytes.
    if (bytes.size() < directoryBytes + count * entryBytes)
        fail(path, "cursor file shorter than its directory",
             std::to_string(count) + " images take " + std::to_string(directoryBytes + count * entryBytes) +
                 " bytes; the file has " + std::to_string(bytes.size()));
    Entry best = entryAt(bytes, directoryBytes);
    for (std::size_t i = 1; i < count; ++i) {
        const Entry entry = entryAt(bytes, directoryBytes + i * entryBytes);
        // The strict comparison keeps the earlier entry on a tie: of widths 16 and 48, both 16
        // away from 32, whichever comes first stays.
        if (std::abs(entry.width - KrCursorFileReader::standardSize) <
            std::abs(best.width - KrCursorFileReader::standardSize))
            best = entry;
    }
    return best;
}

// The bytes one row takes in the file, padded to a multiple of 4. At 24 bits, 10 pixels hold 30
// bytes and take (240 + 31) / 32 * 4 = 32; at 1 bit, 33 pixels take 8.
std::size_t rowLength(int width, int bitCount)
{
    return (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4;
}

/// The bit, nibble or byte at `index` of a row of indices, most significant first.
unsigned indexAt(std::span<const std::uint8_t> row, int index, int bitCount)
{
    const std::size_t bit = std::size_t(index) * std::size_t(bitCount);
    const unsigned byte = row[bit / 8];
    // Shifts the wanted bits to the bottom and masks off the rest. With 4 bits, index 2 starts at
    // bit 8 and shifts byte 1 by 4, giving its high nibble; index 3 shifts by 0, giving the low
    // one.
    return (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
}

/// The image's bytes: its bitmap header, the palette, the colour rows and the mask rows.
struct Image {
    KrBITMAPINFOHEADER info;
    int width;
    int height;
    // These three are views into the file's bytes, not copies, so those bytes must outlive the
    // image.
    std::span<const std::uint8_t> palette;
    std::span<const std::uint8_t> colourRows;
    std::span<const std::uint8_t> maskRows;
};

Image imageOf(std::span<const std::uint8_t> bytes, const Entry& entry, const std::string& path)
{
    // Added in 64 bits, because two large 32-bit values could wrap round and pass the check.
    if (std::uint64_t(entry.imageOffset) + entry.bytesInRes > bytes.size())
        fail(path, "cursor image lies outside the file",
             std::to_string(entry.bytesInRes) + " bytes at " + std::to_string(entry.imageOffset) + "; the file has " +
                 std::to_string(bytes.size()));
    const auto data = bytes.subspan(entry.imageOffset, entry.bytesInRes);
    static constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G'};
    if (data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, pngSignature))
        fail(path, "unsupported cursor image", "a PNG image; bitmap images are read");
    if (data.size() < KrBITMAPINFOHEADER::size)
        fail(path, "cursor image shorter than its header",
             std::to_string(data.size()) + " bytes; the header takes " + std::to_string(KrBITMAPINFOHEADER::size));
    const auto info = KrBITMAPINFOHEADER::fromBytes(data);
    // A longer header is accepted, as the palette is located by biSize; its extra fields are not
    // read.
    if (info.biSize < KrBITMAPINFOHEADER::size || info.biSize > data.size())
        fail(path, "unsupported cursor image", "an information header of " + std::to_string(info.biSize) + " bytes");
    const int bitCount = info.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        fail(path, "unsupported cursor image", std::to_string(bitCount) + " bits per pixel; 1, 4, 8, 24 and 32 are read");
    if (info.biCompression != KrBITMAPINFOHEADER::uncompressed)
        fail(path, "unsupported cursor image",
             "compression " + std::to_string(info.biCompression) + "; only uncompressed rows (0) are read");
    // The height counts the colour rows and the mask rows.
    const std::int64_t width = info.biWidth;
    // A picture of 32 rows is stored with a height of 64. An odd height is refused below, and so
    // is a negative one, since its half is less than 1. The limit on both sides also keeps the
    // size sums further down small.
    const std::int64_t height = info.biHeight / 2;
    if (width < 1 || width > KrCursorFileReader::maxSide || height < 1 || height > KrCursorFileReader::maxSide ||
        info.biHeight % 2 != 0)
        fail(path, "cursor size out of range",
             std::to_string(info.biWidth) + " x " + std::to_string(info.biHeight) +
                 " (colour and mask rows); 1 to " + std::to_string(KrCursorFileReader::maxSide) +
                 " pixels a side are read");

    std::size_t paletteEntries = 0;
    if (bitCount <= 8) {
        const std::size_t full = std::size_t(1) << bitCount;
        // A count of 0 stands for the full palette, such as 16 colours for 4 bits. Above 8 bits
        // this block is skipped, so the palette takes no bytes.
        paletteEntries = info.biClrUsed == 0 ? full : info.biClrUsed;
        if (paletteEntries > full)
            fail(path, "cursor palette too large",
                 std::to_string(info.biClrUsed) + " colours for " + std::to_string(bitCount) + " bits per pixel");
    }
    const std::size_t paletteBytes = paletteEntries * 4;
    const std::size_t colourBytes = rowLength(int(width), bitCount) * std::size_t(height);
    const std::size_t maskBytes = rowLength(int(width), 1) * std::size_t(height);
    // A 32 x 32 image of 4 bits with a 40-byte header needs 40 + 64 + 512 + 128 = 744 bytes. The
    // three slices below stay inside the data because this total was compared with it.
    const std::size_t needed = info.biSize + paletteBytes + colourBytes + maskBytes;
    if (needed > data.size())
        fail(path, "cursor image shorter than its pixels",
             std::to_string(data.size()) + " bytes; its header, palette, colours and mask take " +
                 std::to_string(needed));
    const auto palette = data.subspan(info.biSize, paletteBytes);
    const auto colourRows = data.subspan(info.biSize + paletteBytes, colourBytes);
    const auto maskRows = data.subspan(info.biSize + paletteBytes + colourBytes, maskBytes);
    return {info, int(width), int(height), palette, colourRows, maskRows};
}

} // namespace

platform::CursorImage KrCursorFileReader::fromBytes(std::span<const std::uint8_t> bytes, const std::string& path)
{
    // Checked here as well as while reading, because callers can pass bytes that did not come from
    // readFile.
    if (bytes.size() > maxFileSize)
        fail(path, "cursor file too large", "more than " + std::to_string(maxFileSize) + " bytes");
    const Entry entry = chosenEntry(bytes, path);
    const Image image = imageOf(bytes, entry, path);
    const int bitCount = image.info.biBitCount;
    const std::size_t colourRowLength = rowLength(image.width, bitCount);
    const std::size_t maskRowLength = rowLength(image.width, 1);

    // With 32 bits a pixel carries its own alpha, unless every alpha is 0
    // (older files, which rely on the mask).
    bool ownAlpha = false;
    // Alpha is the fourth byte of each pixel. Rows of 32-bit pixels need no padding, so one pass
    // with a step of 4 stays aligned across all rows.
    if (bitCount == 32)
        for (std::size_t i = 3; i < image.colourRows.size(); i += 4)
            ownAlpha = ownAlpha || image.colourRows[i] != 0;

    platform::CursorImage cursor;
    cursor.width = image.width;
    cursor.height = image.height;
    // A hot spot outside the picture points from its nearest edge.
    cursor.hotSpotX = std::clamp(entry.hotSpotX, 0, image.width - 1);
    cursor.hotSpotY = std::clamp(entry.hotSpotY, 0, image.height - 1);
    cursor.rgbaRowsFromTop.reserve(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stored bottom row first.
        const std::size_t fileRow = std::size_t(image.height - 1 - y);
        const auto colours = image.colourRows.subspan(fileRow * colourRowLength, colourRowLength);
        const auto mask = image.maskRows.subspan(fileRow * maskRowLength, maskRowLength);
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t blue, green, red, alpha = 255;
            if (bitCount <= 8) {
                const std::size_t index = indexAt(colours, x, bitCount);
                // A palette may be shorter than the bit count allows: with 10 colours at 4 bits,
                // index 12 gives 48, past the 40 bytes present.
                if (index * 4 >= image.palette.size())
                    fail(path, "cursor colour outside its palette",
                         "index " + std::to_string(index) + " of a palette of " +
                             std::to_string(image.palette.size() / 4) + " colours");
                blue = image.palette[index * 4];
                green = image.palette[index * 4 + 1];
                red = image.palette[index * 4 + 2];
            } else {
                // Only 24 and 32 bits get here, so a pixel starts on a whole byte: pixel 5 of a
                // 24-bit row is at byte 15.
                const std::size_t at = std::size_t(x) * std::size_t(bitCount / 8);
                blue = colours[at];
                green = colours[at + 1];
                red = colours[at + 2];
                if (ownAlpha)
                    alpha = colours[at + 3];
            }
            // Where the mask is set the screen shows through; a colour there
            // would invert the screen, which a picture cannot, so it shows black.
            if (!ownAlpha && indexAt(mask, x, 1) == 1) {
                // Has to be worked out before the colour is cleared. A masked black pixel becomes
                // transparent, a masked white one opaque black.
                const bool inverts = red != 0 || green != 0 || blue != 0;
                red = green = blue = 0;
                alpha = inverts ? 255 : 0;
            }
            cursor.rgbaRowsFromTop.insert(cursor.rgbaRowsFromTop.end(), {red, green, blue, alpha});
        }
    }
    return cursor;
}

platform::CursorImage KrCursorFileReader::readFile(const std::string& path)
{
    // A folder, a device or a pipe is no cursor file, and a pipe could keep the reader waiting.
    std::error_code status;
    // The error_code overloads report trouble by answering false instead of throwing, so such
    // failures also end as a KrError.
    if (!std::filesystem::exists(path, status))
        fail(path, "cannot open cursor file", "no such file");
    if (!std::filesystem::is_regular_file(path, status))
        fail(path, "cannot open cursor file", "not a plain file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(path, "cannot open cursor file", std::strerror(errno));
    std::vector<std::uint8_t> contents;
    char block[65536];
    // The last block is usually short, which makes read fail while gcount still tells how much
    // arrived. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop. Passing
    // the size limit ends it too, so a huge file is not read whole.
    while (contents.size() <= maxFileSize && (in.read(block, sizeof block) || in.gcount() > 0))
        contents.insert(contents.end(), block, block + in.gcount());
    // Stopping at the size limit may leave the end unreached without any read error; fromBytes
    // then refuses the contents as too large.
    if (!in.eof() && contents.size() <= maxFileSize)
        fail(path, "cannot read cursor file", std::strerror(errno));
    return fromBytes(contents, path);
}
