#include "foundation/KrUnhandledError.h"

#include "foundation/KrWarning.h"

#include <iostream>
#include <utility>

namespace {

bool writeToStandardError(const std::exception& error)
{
    const bool warning = dynamic_cast<const KrWarning*>(&error) != nullptr;
    std::cerr << "rackmoor: " << (warning ? "warning: " : "unhandled error: ") << error.what() << "\n";
    return warning;
}

KrUnhandledError::Handler& currentHandler()
{
    static KrUnhandledError::Handler handler = writeToStandardError;
    return handler;
}

} // namespace

void KrUnhandledError::handler(Handler handler)
{
    currentHandler() = handler ? std::move(handler) : Handler(writeToStandardError);
}

bool KrUnhandledError::report(const std::exception& error)
{
    return currentHandler()(error);
}
