#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GlWindow;
class GameWindowCore;

/// One command of a menu: its text and what choosing it does.
struct MenuItem {
    std::string text;
    std::function<void()> chosen;
};

/// A menu of the menu bar, its items in order.
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

/// What a game window tells its owner, from the user-interface event loop.
/// Handlers must not throw: an error cannot unwind through the event loop.
class GameWindowListener {
public:
    virtual ~GameWindowListener() = default;
    /// The window is on the screen for the first time.
    virtual void windowOpened() {}
    /// The window came back from being minimised.
    virtual void windowRestored() {}
    /// The window has closed.
    virtual void windowClosed() {}
};

/// A game's top-level window: a caption, a menu bar, and a GL window that
/// always fills the area below the menu bar. Needs the widget application
/// (WidgetApplication).
class GameWindow {
public:
    /// A window whose centre is `view`, which the window takes over (the GL
    /// window's native window then lives inside this one). `listener` must
    /// outlive the window.
    GameWindow(GameWindowListener& listener, const std::string& caption, const std::vector<Menu>& menus, GlWindow& view);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Places the window's frame at (x, y) and sizes it so that its centre
    /// (the GL window) is `viewWidth` by `viewHeight` pixels. Qt's own
    /// `-geometry` option, when given, still wins for the first window.
    void place(int x, int y, int viewWidth, int viewHeight);
    void show();
    /// Closes the window as its close box does; the listener hears of it.
    /// The window stays hidden until the object goes.
    void close();
    bool isVisible() const;
    void minimise();
    void restore();

    /// Chooses a menu item as the player would; answers whether there was one
    /// with that menu title and item text.
    bool choose(const std::string& menuTitle, const std::string& itemText);

private:
    std::unique_ptr<GameWindowCore> core_;
};

} // namespace platform
