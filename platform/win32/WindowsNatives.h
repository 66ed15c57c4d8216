#pragma once

#include "platform/gui/GlSurface.h"
#include "platform/gui/GlWindow.h"
#include "platform/win32/WindowsHeaders.h"

namespace platform {

/// A device context a GL context draws into: a window's own (class style
/// CS_OWNDC, so it stays valid as long as the window) with the pixel format
/// set on it.
class GlSurface::Native {
public:
    /// The surface of `window`, whose device context may not exist yet.
    explicit Native(GlWindow::Native& window) : window_(&window) {}
    /// A hidden top-level window of its own, for offscreen drawing.
    Native(HWND ownWindow, HDC deviceContext) : ownWindow_(ownWindow), ownDeviceContext_(deviceContext) {}
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    /// The device context, or null while the window has none.
    HDC deviceContext() const;
    /// The window drawn into, or null while there is none.
    HWND window() const;

private:
    GlWindow::Native* window_ = nullptr;
    HWND ownWindow_ = nullptr;
    HDC ownDeviceContext_ = nullptr;
};

/// The Win32 window behind a GlWindow: a window of class style CS_OWNDC with
/// the GL pixel format, top-level until a game window embeds it as a child.
class GlWindow::Native {
public:
    Native(GlWindow& owner, const GlSurfaceFormat& format, GlWindowListener& listener);
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    /// The window, or null before create() and after close().
    HWND handle() const { return window_; }
    HDC deviceContext() const { return deviceContext_; }
    /// Makes the window a child filling part of `parent` (made now when it
    /// does not exist yet); the parent places it with MoveWindow.
    void embedIn(HWND parent);

    // The rest is the window procedure's and GlWindow's (WindowsGlWindow.cpp).
    GlWindow& owner_;
    GlSurfaceFormat format_;
    GlWindowListener& listener_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    HDC deviceContext_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool exposed_ = false;
    bool updatePending_ = false;
};

} // namespace platform
