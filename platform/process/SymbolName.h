#pragma once

#include <string>

namespace platform {

/// The source form of a compiler's symbol or type name ("KrPoolGame" for
/// typeid(KrPoolGame).name()); the name itself when it is no C++ name.
std::string demangled(const char* symbol);

} // namespace platform
