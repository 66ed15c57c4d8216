#include "platform/process/FloatingPointExceptions.h"

#include <float.h>

namespace platform::FloatingPointExceptions {

void maskAll()
{
    _controlfp(_MCW_EM, _MCW_EM);
}

bool allMasked()
{
    return (_controlfp(0, 0) & _MCW_EM) == _MCW_EM;
}

void unmaskOverflowAndDivisionByZero()
{
    _controlfp(_controlfp(0, 0) & ~(_EM_OVERFLOW | _EM_ZERODIVIDE), _MCW_EM);
}

} // namespace platform::FloatingPointExceptions
