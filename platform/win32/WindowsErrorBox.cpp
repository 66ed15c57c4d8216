#include "platform/process/ErrorBox.h"

#include "platform/win32/WindowsHeaders.h"

namespace platform {

void showErrorBox(const std::string& caption, const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace platform
