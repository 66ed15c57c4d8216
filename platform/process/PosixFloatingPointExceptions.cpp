/*
 * Works on the set of enabled traps, so masking means disabling, and an empty set means all
 * masked.
 */
#include "platform/process/FloatingPointExceptions.h"

#include <fenv.h>

namespace platform::FloatingPointExceptions {

void maskAll()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

bool allMasked()
{
    return fegetexcept() == 0;
}

void unmaskOverflowAndDivisionByZero()
{
    feenableexcept(FE_OVERFLOW | FE_DIVBYZERO);
}

} // namespace platform::FloatingPointExceptions
