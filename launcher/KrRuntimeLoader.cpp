#include "launcher/KrRuntimeLoader.h"

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {
std::string lastLoadError()
{
    const char* text = dlerror();
    return text ? text : "unknown error";
}

KrRuntimeLoader::Result entryOf(void* library, const std::string& file)
{
    dlerror();
    void* entry = dlsym(library, RACKMOOR_RUNTIME_ENTRY);
    if (!entry)
        return {KrRuntimeLoader::Outcome::unusable, nullptr, file, lastLoadError()};
    return {KrRuntimeLoader::Outcome::loaded, reinterpret_cast<KrRuntimeStart>(entry), file, {}};
}
} // namespace

std::vector<fs::path> KrRuntimeLoader::folders(const fs::path& executable)
{
    const fs::path folder = executable.parent_path();
    if (folder.empty())
        return {};
    return {folder, (folder / ".." / "lib" / "rackmoor").lexically_normal()};
}

KrRuntimeLoader::Result KrRuntimeLoader::load(const fs::path& executable)
{
    for (const auto& folder : folders(executable)) {
        const fs::path file = folder / RACKMOOR_RUNTIME_LIBRARY;
        std::error_code error;
        if (!fs::exists(file, error))
            continue;
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return {Outcome::unusable, nullptr, file.string(), lastLoadError()};
        return entryOf(library, file.string());
    }
    // The system's own search, by bare name; failing there means not found.
    void* library = dlopen(RACKMOOR_RUNTIME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {Outcome::notFound, nullptr, RACKMOOR_RUNTIME_LIBRARY, lastLoadError()};
    return entryOf(library, RACKMOOR_RUNTIME_LIBRARY);
}

fs::path KrRuntimeLoader::ownExecutable()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}
