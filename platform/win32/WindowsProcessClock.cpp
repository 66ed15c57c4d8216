#include "platform/process/ProcessClock.h"

#include "platform/win32/WindowsHeaders.h"


namespace platform {

namespace {
double milliseconds(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0; // 100 ns units
}
}

std::optional<double> millisecondsSinceProcessStart()
{
    FILETIME creation, exit, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user))
        return std::nullopt;
    GetSystemTimeAsFileTime(&now);
    return milliseconds(now) - milliseconds(creation);
}

} // namespace platform
