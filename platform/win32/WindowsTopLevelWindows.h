#pragma once

#include "platform/win32/WindowsHeaders.h"

namespace platform::win32 {

/// Ends the application's event loop when `closed`, just hidden, was the
/// last visible top-level window of the thread: closing the last window
/// ends the program, as the widget application promises.
void endLoopIfLastWindowClosed(HWND closed);

} // namespace platform::win32
