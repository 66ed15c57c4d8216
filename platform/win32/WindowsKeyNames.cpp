#include "platform/win32/WindowsKeyNames.h"

#include <cstring>

namespace platform::win32 {

namespace {

/// The longest key name the key maps see.
constexpr int keyNameLength = 32;

/// X keysym names that Wine's X11 driver gives, with Windows' own names for
/// the same keys (what Wine answers without X, as Windows does).
struct WindowsName {
    const char* x11;
    const char* windows;
};

constexpr WindowsName windowsNames[] = {
    {"Escape", "Esc"}, {"BackSpace", "Backspace"}, {"Return", "Enter"},
    {"space", "Space"}, {"Control", "Ctrl"}, {"Caps_Lock", "Caps Lock"},
    {"Scroll_Lock", "Scroll Lock"}, {"Num_Lock", "Num Lock"}, {"Prior", "Page Up"},
    {"Next", "Page Down"}, {"Print", "Prnt Scrn"}, {"Super_L", "Left Windows"},
    {"Super_R", "Right Windows"}, {"Menu", "Application"}, {"KP_Enter", "Num Enter"},
    {"KP_Divide", "Num /"}, {"KP_Multiply", "Num *"}, {"KP_Subtract", "Num -"},
    {"KP_Add", "Num +"}, {"KP_Home", "Num 7"}, {"KP_Up", "Num 8"},
    {"KP_Prior", "Num 9"}, {"KP_Left", "Num 4"}, {"KP_Begin", "Num 5"},
    {"KP_Right", "Num 6"}, {"KP_End", "Num 1"}, {"KP_Down", "Num 2"},
    {"KP_Next", "Num 3"}, {"KP_Insert", "Num 0"}, {"KP_Delete", "Num Del"},
};

} // namespace

std::string keyNameOf(LPARAM keyData)
{
    char text[keyNameLength + 1] = {};
    if (GetKeyNameTextA(LONG(keyData), text, keyNameLength + 1) <= 0)
        return {};
    for (const auto& name : windowsNames)
        if (std::strcmp(text, name.x11) == 0)
            return name.windows;
    return text;
}

} // namespace platform::win32
