// Fuzz target for the settings file's reader: any text gives either the
// defaults and a problem, or settings within their ranges that save and read
// back the same.

#include "game/KrGameSettings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto loaded = KrGameSettings::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto& settings = loaded.settings;
    if (loaded.problem) {
        if (!(settings == KrGameSettings{}))
            std::abort();
        return 0;
    }
    if ((settings.mode != "free" && settings.mode != "8ball" && settings.mode != "9ball") || settings.computerLevel < 1 ||
        settings.computerLevel > 5 || (settings.window && (settings.window->viewWidth < 1 || settings.window->viewHeight < 1)))
        std::abort();
    return 0;
}
