#include "platform/process/SharedLibrary.h"

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace platform::SharedLibrary {

namespace {
std::string lastLoadError()
{
    const char* text = dlerror();
    return text ? text : "unknown error";
}

Opened opened(void* handle)
{
    return handle ? Opened{handle, {}} : Opened{nullptr, lastLoadError()};
}
} // namespace

const char* const systemSearchPlaces = "on the system's library path";

std::string fileName(const std::string& name)
{
    return "lib" + name + ".so";
}

std::vector<fs::path> applicationFolders(const fs::path& programFolder, const std::string& application)
{
    if (programFolder.empty())
        return {};
    return {programFolder, (programFolder / ".." / "lib" / application).lexically_normal()};
}

Opened open(const fs::path& file)
{
    return opened(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

Opened openBySystemSearch(const std::string& fileName)
{
    return opened(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* entryPoint(void* handle, const char* name, std::string& problem)
{
    dlerror();
    void* entry = dlsym(handle, name);
    if (!entry)
        problem = lastLoadError();
    return entry;
}

} // namespace platform::SharedLibrary
