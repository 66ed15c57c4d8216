#pragma once

#include "foundation/KrError.h"

/// A problem the system works around (a missing cursor file shows the
/// standard arrow): reported through KrUnhandledError so that the user hears
/// of it, but the work that met it goes on whatever the handler answers.
class KrWarning : public KrError {
public:
    using KrError::KrError;
};
