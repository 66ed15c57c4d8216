#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

/// The project's layers and the outside libraries each may see, as the
/// table under "## Layers" in docs/architecture.md gives them: one row per
/// folder, lowest layer first, with the outside header families (Qt,
/// OpenAL, GL) the folder may include. A row naming a file rather than a
/// folder lets that one file include more outside headers than its folder.
struct LayeringRules {
    /// Layer folders, lowest first, without the trailing slash.
    std::vector<std::string> layers;
    /// Outside header families allowed, by folder or by file.
    std::map<std::string, std::set<std::string>> outsideHeaders;
};

/// Reads the layer table of the architecture document; fails with
/// std::runtime_error naming the document when it has no such table.
LayeringRules readLayeringRules(const std::filesystem::path& document);

struct LayeringViolation {
    std::string file;  // relative to the source tree, with '/'
    int line = 0;
    std::string problem;

    std::string printString() const { return file + ":" + std::to_string(line) + ": " + problem; }
};

/// Checks every `#include` of the .h and .cpp files below `sourceTree`
/// (build folders and hidden folders left out): a file in a layer may
/// include only its own and lower layers' headers, and the shared test
/// helpers (testing/); Qt, OpenAL and GL headers only where the rules allow.
std::vector<LayeringViolation> checkLayering(const std::filesystem::path& sourceTree, const LayeringRules& rules);
