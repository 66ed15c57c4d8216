#include "platform/gui/GlSurface.h"

#include "platform/win32/WindowsApplication.h"
#include "platform/win32/WindowsNatives.h"

namespace platform {

namespace win32 {

bool setPixelFormat(HDC deviceContext, const GlSurfaceFormat& format)
{
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = BYTE(format.redBits + format.greenBits + format.blueBits);
    wanted.cRedBits = BYTE(format.redBits);
    wanted.cGreenBits = BYTE(format.greenBits);
    wanted.cBlueBits = BYTE(format.blueBits);
    wanted.cDepthBits = BYTE(format.depthBits);
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(deviceContext, &wanted);
    if (chosen == 0)
        return false;
    PIXELFORMATDESCRIPTOR described{};
    DescribePixelFormat(deviceContext, chosen, sizeof described, &described);
    return SetPixelFormat(deviceContext, chosen, &described) != FALSE;
}

GlSurfaceFormat formatOf(HDC deviceContext)
{
    PIXELFORMATDESCRIPTOR described{};
    const int index = deviceContext ? GetPixelFormat(deviceContext) : 0;
    if (index == 0 || DescribePixelFormat(deviceContext, index, sizeof described, &described) == 0)
        return {};
    return {(described.dwFlags & PFD_DOUBLEBUFFER) != 0, described.cRedBits, described.cGreenBits,
            described.cBlueBits, described.cDepthBits};
}

namespace {

LRESULT CALLBACK surfaceWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

/// A hidden window of its own with the pixel format, or null.
HWND makeSurfaceWindow(const GlSurfaceFormat& format, int width, int height)
{
    const wchar_t* const className = L"RackmoorGlSurface";
    if (!ensureWindowClass(className, surfaceWindowProcedure, CS_OWNDC))
        return nullptr;
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, className, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, programInstance(), nullptr);
    if (window && !setPixelFormat(GetDC(window), format)) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

} // namespace

} // namespace win32

GlSurface::Native::~Native()
{
    if (ownWindow_)
        DestroyWindow(ownWindow_);
}

HDC GlSurface::Native::deviceContext() const
{
    if (ownWindow_)
        return GetDC(ownWindow_); // the window's own: the same one each time
    return window_->deviceContext();
}

HWND GlSurface::Native::window() const
{
    return ownWindow_ ? ownWindow_ : window_->handle();
}

std::unique_ptr<GlSurface> GlSurface::createOffscreen(const GlSurfaceFormat& format)
{
    // A hidden window stands in for an offscreen surface, as the hidden
    // default context's window does.
    return std::make_unique<GlSurface>(std::make_unique<Native>(win32::makeSurfaceWindow(format, 1, 1), true));
}

std::unique_ptr<GlSurface> GlSurface::createWindow(const GlSurfaceFormat& format, int width, int height)
{
    return std::make_unique<GlSurface>(std::make_unique<Native>(win32::makeSurfaceWindow(format, width, height), false));
}

GlSurface::GlSurface(std::unique_ptr<Native> native) : native_(std::move(native)) {}

GlSurface::~GlSurface() = default;

GlSurfaceFormat GlSurface::format() const
{
    return win32::formatOf(native_->deviceContext());
}

int GlSurface::width() const
{
    RECT client{};
    if (HWND window = native_->window())
        GetClientRect(window, &client);
    return client.right - client.left;
}

int GlSurface::height() const
{
    RECT client{};
    if (HWND window = native_->window())
        GetClientRect(window, &client);
    return client.bottom - client.top;
}

bool GlSurface::isOffscreen() const
{
    return native_->isOffscreen();
}

} // namespace platform
