#pragma once

#include <string>

/// A message of the launcher to the user: on standard error always, and in
/// an error box of the system's (platform::showErrorBox) unless the
/// environment variable RACKMOOR_LAUNCHER_MESSAGES is "stderr", which tests
/// and scripts set so that nothing waits for a click. Qt is the runtime's,
/// so the launcher cannot use it for this.
class KrLauncherMessage {
public:
    static constexpr const char* caption = "Rackmoor";
    static constexpr const char* destinationVariable = "RACKMOOR_LAUNCHER_MESSAGES";

    /// Shows `text` (lines separated by line feeds) and returns when the user
    /// has dismissed the box, or at once when there is none.
    static void show(const std::string& text);
};
