/*
 * Changes this process's own environment; setting a name that already exists replaces its value.
 */
#include "platform/process/Environment.h"

#include <cstdlib>

namespace platform::Environment {

void set(const std::string& name, const std::string& value)
{
    ::setenv(name.c_str(), value.c_str(), 1);
}

void unset(const std::string& name)
{
    ::unsetenv(name.c_str());
}

} // namespace platform::Environment
