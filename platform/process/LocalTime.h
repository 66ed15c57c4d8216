#pragma once

#include <ctime>

namespace platform {

/// The calendar time of `moment` in the user's time zone.
std::tm localTimeOf(std::time_t moment);

} // namespace platform
