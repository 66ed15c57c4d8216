/*
 * Demangles through the C++ ABI call, whose result is malloc'd and so released with free; on
 * failure the symbol returns unchanged.
 */
#include "platform/process/SymbolName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string demangled(const char* symbol)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

} // namespace platform
