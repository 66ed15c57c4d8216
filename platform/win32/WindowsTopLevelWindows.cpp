#include "platform/win32/WindowsTopLevelWindows.h"

#include "platform/gui/EventLoop.h"

namespace platform::win32 {

namespace {

struct VisibleSearch {
    HWND closed;
    bool found = false;
};

BOOL CALLBACK findOtherVisibleTopLevel(HWND window, LPARAM searchAddress)
{
    auto& search = *reinterpret_cast<VisibleSearch*>(searchAddress);
    if (window == search.closed || !IsWindowVisible(window) || GetParent(window))
        return TRUE;
    search.found = true;
    return FALSE;
}

} // namespace

void endLoopIfLastWindowClosed(HWND closed)
{
    VisibleSearch search{closed};
    EnumThreadWindows(GetCurrentThreadId(), findOtherVisibleTopLevel, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        EventLoop::exit(0);
}

} // namespace platform::win32
