#pragma once

#include "platform/gui/CursorImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// Reads Windows cursor files (".cur"): a directory of images, each with its
/// hot spot, stored as a device-independent bitmap of 1, 4, 8, 24 or 32 bits
/// per pixel followed by a 1-bit transparency mask. The image nearest the
/// standard cursor size (32 pixels wide) is read.
///
/// Every failure is a KrError whose detail names the file and the problem.
class KrCursorFileReader {
public:
    /// The standard cursor width, which chooses among the file's images.
    static constexpr int standardSize = 32;
    /// The largest image a cursor file holds, a side.
    static constexpr int maxSide = 256;
    /// Larger files are refused before they are read.
    static constexpr std::size_t maxFileSize = 1 << 20;

    /// The cursor in the file at `path`.
    static platform::CursorImage readFile(const std::string& path);
    /// The cursor in the bytes of a file; `path` names it in errors.
    static platform::CursorImage fromBytes(std::span<const std::uint8_t> bytes, const std::string& path);
};
