#include "platform/gui/Prompt.h"

#include "platform/win32/WindowsHeaders.h"
#include "platform/win32/WindowsText.h"

#include <optional>

namespace platform {

namespace {

std::optional<bool>& unattendedAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

/// A message box owned by the active window that blocks every window of the
/// thread until answered; the texts go wide so that any character shows.
int ask(const std::string& text, const wchar_t* caption, UINT buttonsAndIcon)
{
    return MessageBoxW(GetActiveWindow(), wideText(text).c_str(), caption, buttonsAndIcon | MB_TASKMODAL);
}

} // namespace

bool Prompt::warningOkToContinue(const std::string& text)
{
    if (unattendedAnswer())
        return *unattendedAnswer();
    return ask(text, L"Warning", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON1) == IDOK;
}

void Prompt::error(const std::string& text)
{
    if (unattendedAnswer())
        return;
    ask(text, L"Error", MB_OK | MB_ICONERROR);
}

void Prompt::answerUnattended(bool continueAfterWarning)
{
    unattendedAnswer() = continueAfterWarning;
}

void Prompt::answerByUser()
{
    unattendedAnswer().reset();
}

} // namespace platform
