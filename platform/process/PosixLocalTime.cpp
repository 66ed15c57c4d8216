/*
 * Converts with localtime_r, which fills a local structure instead of shared storage.
 */
#include "platform/process/LocalTime.h"

namespace platform {

std::tm localTimeOf(std::time_t moment)
{
    std::tm calendar{};
    localtime_r(&moment, &calendar);
    return calendar;
}

} // namespace platform
