#pragma once

#include "platform/gui/GameWindow.h"

/// The show command the launcher hands the runtime: Windows' numbers for how
/// a program's first window is to be shown.
class KrShowCommand {
public:
    /// Minimised for "show minimised" (2), "minimise" (6), "show minimised
    /// without activating" (7) and "force minimise" (11); maximised for
    /// "show maximised" (3); normal for every other, "hide" (0) among them,
    /// for a game window that never showed could not be found again.
    static platform::WindowState windowState(int showCommand);
};
