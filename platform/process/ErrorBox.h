#pragma once

#include <string>

namespace platform {

/// Shows `text` (lines separated by line feeds) in a small dialog of its
/// own, with `caption` and one OK button, and returns when the user has
/// dismissed it. For a program that has no window toolkit of its own (a
/// launcher): on Windows a task-modal message box with the error icon; on
/// Linux the `xmessage` program (Debian package x11-utils) when there is a
/// display and it is installed, else nothing.
void showErrorBox(const std::string& caption, const std::string& text);

} // namespace platform
