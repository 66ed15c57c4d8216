#include "platform/process/LocalTime.h"

namespace platform {

std::tm localTimeOf(std::time_t moment)
{
    std::tm calendar{};
    localtime_s(&calendar, &moment);
    return calendar;
}

} // namespace platform
