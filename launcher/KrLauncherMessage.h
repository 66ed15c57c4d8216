#pragma once

#include <string>

/// A message of the launcher to the user: on standard error always, and in a
/// small dialog when there is a display and the `xmessage` program (Debian
/// package x11-utils) is installed. Qt is the runtime's, so the launcher
/// cannot use it for this.
class KrLauncherMessage {
public:
    static constexpr const char* caption = "Rackmoor";

    /// Shows `text` (lines separated by line feeds) and returns when the user
    /// has dismissed the dialog, or at once when there is none.
    static void show(const std::string& text);
};
