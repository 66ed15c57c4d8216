#pragma once

#include "platform/win32/WindowsHeaders.h"
#include "platform/win32/WindowsText.h"

namespace platform::win32 {

/// The application object's life on Windows, where the system needs none:
/// GuiApplication and WidgetApplication mark it, so that "is there an
/// application" and its exit routines mean what they mean on Qt.
void applicationCreated();
/// Runs the exit routines registered while it lived, newest first.
void applicationDestroyed();
bool applicationExists();
/// Runs `routine` when the application object goes; once per object.
void atApplicationExit(void (*routine)());

/// The program's instance handle, for window classes.
HINSTANCE programInstance();

/// Makes sure the program has the window class `name`, registering it the
/// first time with the arrow cursor; answers whether the class exists.
bool ensureWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr);

} // namespace platform::win32
