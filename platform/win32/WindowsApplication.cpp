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

HINSTANCE programInstance()
{
    return GetModuleHandleW(nullptr);
}

bool ensureWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HBRUSH background)
{
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(programInstance(), name, &windowClass))
        return true;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = programInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0;
}

} // namespace platform::win32
