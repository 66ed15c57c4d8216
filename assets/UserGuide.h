#pragma once

#include <string>

/// The user's guide, "readme.htm", which the game's Help menu opens: how to
/// start the game, its keys, the mouse, the menus, the options and where the
/// data files live. One self-contained HTML page.
class UserGuide {
public:
    static std::string html();
};
