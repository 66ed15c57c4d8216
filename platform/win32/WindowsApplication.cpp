#include "platform/win32/WindowsApplication.h"

#include "platform/win32/WindowsTimerQueue.h"

#include <algorithm>
#include <vector>

namespace platform::win32 {

namespace {

struct ApplicationState {
    int alive = 0;
    std::vector<void (*)()> exitRoutines;
};

ApplicationState& state()
{
    static ApplicationState shared;
    return shared;
}

} // namespace

void applicationCreated()
{
    ++state().alive;
}

void applicationDestroyed()
{
    auto routines = std::move(state().exitRoutines);
    state().exitRoutines.clear();
    for (auto routine = routines.rbegin(); routine != routines.rend(); ++routine)
        (*routine)();
    --state().alive;
    TimerQueue::ofThisThread().dropSingleShots();
}

bool applicationExists()
{
    return state().alive > 0;
}

void atApplicationExit(void (*routine)())
{
    auto& routines = state().exitRoutines;
    if (std::find(routines.begin(), routines.end(), routine) == routines.end())
        routines.push_back(routine);
}

std::wstring wideOf(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::string utf8Of(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

HINSTANCE programInstance()
{
    return GetModuleHandleW(nullptr);
}

} // namespace platform::win32
