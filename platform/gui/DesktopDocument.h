#pragma once

#include <optional>
#include <string>

namespace platform {

/// Opens a document with the desktop's program for its kind, as a
/// double-click in the file manager would (a web page in the browser).
/// Answers what went wrong, or nothing when the desktop took it.
std::optional<std::string> openDocument(const std::string& path);

} // namespace platform
