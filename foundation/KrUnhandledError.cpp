#include "foundation/KrUnhandledError.h"

#include <iostream>
#include <utility>

namespace {

bool writeToStandardError(const std::exception& error)
{
    std::cerr << "rackmoor: unhandled error: " << error.what() << "\n";
    return false;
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
