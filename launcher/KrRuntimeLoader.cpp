#include "launcher/KrRuntimeLoader.h"

#include "platform/process/SharedLibrary.h"

namespace fs = std::filesystem;
namespace library = platform::SharedLibrary;

namespace {
KrRuntimeLoader::Result entryOf(const library::Opened& opened, const std::string& file)
{
    std::string problem;
    void* entry = library::entryPoint(opened.handle, RACKMOOR_RUNTIME_ENTRY, problem);
    if (!entry)
        return {KrRuntimeLoader::Outcome::unusable, nullptr, file, problem};
    return {KrRuntimeLoader::Outcome::loaded, reinterpret_cast<KrRuntimeStart>(entry), file, {}};
}
} // namespace

std::string KrRuntimeLoader::fileName()
{
    return library::fileName(RACKMOOR_RUNTIME_NAME);
}

std::vector<fs::path> KrRuntimeLoader::folders(const fs::path& executable)
{
    return library::applicationFolders(executable.parent_path(), "rackmoor");
}

KrRuntimeLoader::Result KrRuntimeLoader::load(const fs::path& executable)
{
    const std::string name = fileName();
    for (const auto& folder : folders(executable)) {
        const fs::path file = folder / name;
        std::error_code error;
        if (!fs::exists(file, error))
            continue;
        const auto opened = library::open(file);
        if (!opened.handle)
            return {Outcome::unusable, nullptr, file.string(), opened.problem};
        return entryOf(opened, file.string());
    }
    // The system's own search, by bare name; failing there means not found.
    const auto opened = library::openBySystemSearch(name);
    if (!opened.handle)
        return {Outcome::notFound, nullptr, name, opened.problem};
    return entryOf(opened, name);
}
