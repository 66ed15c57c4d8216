#pragma once

#include <optional>

namespace platform {

/// Milliseconds since the operating system started this process, loading
/// of its libraries included; nothing when the system does not say.
std::optional<double> millisecondsSinceProcessStart();

} // namespace platform
