#pragma once

#include "platform/win32/WindowsHeaders.h"

#include <string>

namespace platform::win32 {

/// The name of the key of a key message (its lParam), as GetKeyNameTextA
/// gives it, at most 32 characters; empty for a key without a name.
///
/// Wine's X11 driver answers the X server's names for some keys ("space",
/// "Escape", "Prior"): those are given the names Windows itself gives them
/// on a US keyboard ("Space", "Esc", "Page Up"), which the game's key maps
/// bind. Windows never answers those X names, so there nothing changes.
std::string keyNameOf(LPARAM keyData);

} // namespace platform::win32
