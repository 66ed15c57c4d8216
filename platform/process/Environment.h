#pragma once

#include <string>

namespace platform {

/// The process's environment variables, as child processes and libraries
/// read them.
namespace Environment {

void set(const std::string& name, const std::string& value);
void unset(const std::string& name);

} // namespace Environment

} // namespace platform
