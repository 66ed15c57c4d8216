#include "platform/process/Environment.h"

#include <stdlib.h>

namespace platform::Environment {

// The C runtime's copy of the environment, which getenv reads; an empty
// value removes the variable.
void set(const std::string& name, const std::string& value)
{
    _putenv_s(name.c_str(), value.c_str());
}

void unset(const std::string& name)
{
    _putenv_s(name.c_str(), "");
}

} // namespace platform::Environment
