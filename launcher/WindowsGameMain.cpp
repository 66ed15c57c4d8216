// rackmoor.exe on Windows until the launcher and its runtime library come
// there too: the whole game in one program, reading its data from VU3D beside it.
#include "launcher/KrRuntimeEntry.h"
#include "platform/files/PlatformFileSystem.h"

#include <vector>

namespace {

/// The show command of a program started with none in particular (SW_SHOWDEFAULT).
constexpr int showDefault = 10;

} // namespace

int main(int argc, char** argv)
{
    const std::string executable =
        platform::FileSystem::executableDirectory() + platform::FileSystem::separator + "rackmoor.exe";
    const std::vector<const char*> tail(argv + 1, argv + argc);
    return rackmoorRuntimeStart(executable.c_str(), 0, int(tail.size()), tail.data(), showDefault);
}
