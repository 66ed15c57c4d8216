#pragma once

#include <string>
#include <string_view>

/// The file name part of a path, name and extension kept: what follows the
/// last '/', '\' or ':', so that folders and a drive are dropped whichever
/// system wrote the path. Caches of geometry, bitmaps and sounds are keyed by it.
inline std::string krFileNamePart(std::string_view path)
{
    const auto separator = path.find_last_of("/\\:");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}
