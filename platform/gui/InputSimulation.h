#pragma once

#include "platform/gui/InputEvents.h"

#include <string>

namespace platform {

class GlWindow;

/// Input delivered to a GL window as the window system delivers it, for
/// tests and demos that play a program without a person at the keyboard.
namespace InputSimulation {

/// Presses the key of that name ("Up", "Space", "Esc", "A") with the
/// modifiers; answers false when there is no key of that name.
bool pressKey(GlWindow& window, const std::string& name, KeyModifiers modifiers = {}, bool autoRepeat = false);
/// A left-button press, the moves, and the release, at whole window pixels,
/// as a mouse reports them.
void pressLeftButton(GlWindow& window, int x, int y, KeyModifiers modifiers = {});
void moveWithLeftButton(GlWindow& window, int x, int y, KeyModifiers modifiers = {});
void releaseLeftButton(GlWindow& window, int x, int y, KeyModifiers modifiers = {});

} // namespace InputSimulation

} // namespace platform
