#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class NoticeWindowCore;

/// How a notice looks: its text (tabs and empty lines as written), drawn in
/// a bold font of the given character height in pixels, in a colour on white.
struct NoticeStyle {
    std::string fontFamily = "System";
    int characterHeight = 17;
    int red = 0;
    int green = 0;
    int blue = 0;
};

/// A small top-level window without caption text or menu that shows one
/// text, such as an about box. It tells its owner when it loses activation.
class NoticeWindow {
public:
    NoticeWindow(const std::string& text, const NoticeStyle& style, std::function<void()> deactivated);
    ~NoticeWindow();
    NoticeWindow(const NoticeWindow&) = delete;
    NoticeWindow& operator=(const NoticeWindow&) = delete;

    /// Places the frame at (x, y) with the text's area `width` by `height`.
    void place(int x, int y, int width, int height);
    /// Shows the window and makes it the active one.
    void show();
    void close();
    bool isVisible() const;
    /// The text as shown.
    std::string text() const;

private:
    std::unique_ptr<NoticeWindowCore> core_;
};

} // namespace platform
