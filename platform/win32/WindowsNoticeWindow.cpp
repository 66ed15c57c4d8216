#include "platform/gui/NoticeWindow.h"

#include "platform/win32/WindowsApplication.h"
#include "platform/win32/WindowsHeaders.h"
#include "platform/win32/WindowsText.h"
#include "platform/win32/WindowsTopLevelWindows.h"

namespace platform {

namespace {

constexpr wchar_t windowClassName[] = L"RackmoorNoticeWindow";
// The frame of a game window, without caption text or menu.
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD windowExtendedStyle = WS_EX_CONTROLPARENT;

} // namespace

/// The Win32 window behind a NoticeWindow: a frame holding one static text
/// control that fills it, in a bold font of the notice's colour on white.
class NoticeWindowCore {
public:
    NoticeWindowCore(const std::string& text, const NoticeStyle& style, std::function<void()> deactivated)
        : text_(text), color_(RGB(style.red, style.green, style.blue)), deactivated_(std::move(deactivated))
    {
        registerClass();
        window_ = CreateWindowExW(windowExtendedStyle, windowClassName, L"", windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, win32::programInstance(), this);
        // Static text expands tabs; no prefix, so an ampersand shows as itself.
        label_ = CreateWindowExW(0, L"STATIC", wideText(text).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0, 0, 0,
                                 0, window_, nullptr, win32::programInstance(), nullptr);
        // A negative height asks for the characters' height rather than the cell's.
        font_ = CreateFontW(-style.characterHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            wideText(style.fontFamily).c_str());
        SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }

    ~NoticeWindowCore()
    {
        DestroyWindow(window_);
        DeleteObject(font_);
    }

    HWND window() const { return window_; }
    const std::string& text() const { return text_; }

    void place(int x, int y, int width, int height)
    {
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, windowStyle, FALSE, windowExtendedStyle);
        SetWindowPos(window_, nullptr, x, y, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void close()
    {
        if (!IsWindowVisible(window_))
            return;
        ShowWindow(window_, SW_HIDE);
        win32::endLoopIfLastWindowClosed(window_);
    }

private:
    static void registerClass()
    {
        win32::ensureWindowClass(windowClassName, procedure, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<NoticeWindowCore*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_SIZE: {
            RECT client;
            GetClientRect(window, &client);
            MoveWindow(self->label_, 0, 0, client.right, client.bottom, TRUE);
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            const auto deviceContext = reinterpret_cast<HDC>(wParam);
            SetTextColor(deviceContext, self->color_);
            SetBkColor(deviceContext, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        case WM_ACTIVATE:
            // The owner may delete the notice from its handler: nothing of
            // it is used afterwards.
            if (LOWORD(wParam) == WA_INACTIVE && IsWindowVisible(window) && self->deactivated_) {
                const auto deactivated = self->deactivated_;
                deactivated();
                return 0;
            }
            break;
        case WM_CLOSE:
            self->close();
            return 0;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::string text_;
    COLORREF color_;
    std::function<void()> deactivated_;
    HWND window_ = nullptr;
    HWND label_ = nullptr;
    HFONT font_ = nullptr;
};

NoticeWindow::NoticeWindow(const std::string& text, const NoticeStyle& style, std::function<void()> deactivated)
    : core_(std::make_unique<NoticeWindowCore>(text, style, std::move(deactivated)))
{
}

NoticeWindow::~NoticeWindow() = default;

void NoticeWindow::place(int x, int y, int width, int height)
{
    core_->place(x, y, width, height);
}

void NoticeWindow::show()
{
    ShowWindow(core_->window(), SW_SHOW);
    SetForegroundWindow(core_->window());
    SetActiveWindow(core_->window());
}

void NoticeWindow::close()
{
    core_->close();
}

bool NoticeWindow::isVisible() const
{
    return IsWindowVisible(core_->window());
}

std::string NoticeWindow::text() const
{
    return core_->text();
}

} // namespace platform
