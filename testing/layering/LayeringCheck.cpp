/*
 * Turns a Markdown table of layers into rules and holds the include lines of a source tree against
 * them. readLayeringRules yields the folders in row order, so a folder's index is its height,
 * together with the outside families allowed per row. checkLayering gathers and sorts the source
 * files and hands them one at a time to a TreeChecker, which matches includes line by line without
 * preprocessing. Quoted includes are judged by comparing heights, bracketed ones by header family
 * and the closest matching row; both checks append to one list of violations.
 */
#include "testing/layering/LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>

namespace {

std::string trimmed(const std::string& text)
{
    // Backticks count as blanks, so a Markdown cell holding `low/` comes out as low/. Text made
    // only of these characters gives an empty string.
    const auto first = text.find_first_not_of(" \t`");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t`");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> cellsOf(const std::string& row)
{
    std::vector<std::string> cells;
    // Only text closed by a bar on its right becomes a cell, and anything after the last bar is
    // dropped. Without a bar, npos + 1 wraps to 0, the loop finds no end and the result is empty.
    std::size_t start = row.find('|') + 1;
    for (auto end = row.find('|', start); end != std::string::npos; end = row.find('|', start)) {
        cells.push_back(trimmed(row.substr(start, end - start)));
        start = end + 1;
    }
    return cells;
}

std::set<std::string> familiesIn(const std::string& cell)
{
    std::set<std::string> families;
    std::size_t start = 0;
    // An empty cell makes one pass, adds nothing and leaves with start at 1, so a row without
    // families yields an empty set.
    while (start <= cell.size()) {
        auto end = cell.find(',', start);
        if (end == std::string::npos)
            end = cell.size();
        if (const auto family = trimmed(cell.substr(start, end - start)); !family.empty())
            families.insert(family);
        start = end + 1;
    }
    return families;
}

/// The outside library a system header belongs to, if it is one the rules govern.
std::optional<std::string> familyOf(const std::string& header)
{
    static const std::regex qt("^Q[A-Za-z]|^Qt[A-Za-z]*/");
    static const std::regex openAl("^(AL/|al\\.h$|alc\\.h$|alext\\.h$|efx\\.h$)");
    static const std::regex gl("^(GL/|GLES|EGL/|KHR/)");
    // Case is ignored for this family and the next, so DSound.h and Windows.h count like their
    // lower-case spellings.
    static const std::regex directSound("^(dsound|mmreg|mmsystem)\\.h$", std::regex::icase);
    static const std::regex windows("^(windows|windef|winbase|winuser|wingdi|winerror|shellapi|shlobj|objbase|ole2|"
                                    "unknwn|combaseapi|wincodec|dbghelp|psapi|commctrl|commdlg|winnt|minwindef)\\.h$",
                                    std::regex::icase);
    if (std::regex_search(header, qt))
        return "Qt";
    if (std::regex_search(header, openAl))
        return "OpenAL";
    if (std::regex_search(header, gl))
        return "GL";
    if (std::regex_search(header, directSound))
        return "DirectSound";
    if (std::regex_search(header, windows))
        return "Windows";
    // No family means no rule: a header such as vector is accepted everywhere.
    return std::nullopt;
}

std::string firstFolderOf(const std::string& path)
{
    // A path without a slash comes back whole, since substr takes npos as "to the end".
    return path.substr(0, path.find('/'));
}

class TreeChecker {
public:
    explicit TreeChecker(const LayeringRules& rules) : rules_(rules) {}

    void checkFile(const std::string& relativePath, std::istream& source)
    {
        const auto ownLayer = layerOf(firstFolderOf(relativePath));
        // Only white space may stand before the #, so an indented directive matches and one behind
        // // does not. Group 1 keeps the opening delimiter, which picks the check below.
        static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::string text;
        for (int line = 1; std::getline(source, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, include))
                continue;
            const std::string header = match[2];
            if (match[1] == "\"")
                checkProjectInclude(relativePath, line, ownLayer, header);
            else
                checkOutsideInclude(relativePath, line, header);
        }
    }

    std::vector<LayeringViolation> violations;

private:
    std::optional<std::size_t> layerOf(const std::string& folder) const
    {
        const auto found = std::find(rules_.layers.begin(), rules_.layers.end(), folder);
        if (found == rules_.layers.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - rules_.layers.begin());
    }

    void checkProjectInclude(const std::string& file, int line, std::optional<std::size_t> ownLayer,
                             const std::string& header)
    {
        if (!ownLayer || header.find('/') == std::string::npos)
            return;  // helpers beside the layers, and headers next to the file
        const std::string target = firstFolderOf(header);
        const auto targetLayer = layerOf(target);
        // A target that is no layer is open to all. With low, mid and top at 0, 1 and 2, mid may
        // include low (0 <= 1), while low including mid (1 > 0) is reported.
        if (!targetLayer || *targetLayer <= *ownLayer)
            return;
        violations.push_back({file, line,
                              "\"" + header + "\": " + rules_.layers[*ownLayer] + "/ may not include " + target +
                                  "/, a layer above it"});
    }

    void checkOutsideInclude(const std::string& file, int line, const std::string& header)
    {
        const auto family = familyOf(header);
        if (!family)
            return;
        const std::string rule = ruleFor(file);
        if (allows(rule, *family))
            return;
        const std::string named = rule == file ? rule : rule + "/";
        violations.push_back({file, line, "<" + header + ">: " + *family + " headers are not for " + named});
    }

    /// The row that says what `file` may include: its own, else its nearest
    /// folder's ("platform/win32/"), else its layer's; its first folder when
    /// no row names any of them.
    std::string ruleFor(const std::string& file) const
    {
        if (rules_.outsideHeaders.contains(file))
            return file;
        // Climbs one folder at a time and stops at the first row found, so a nearer row replaces a
        // wider one instead of adding to it: low/win/sub/Sound.cpp tries low/win/sub, then settles
        // on low/win. Without slash > 0, slash - 1 could wrap to npos and restart the search.
        for (auto slash = file.rfind('/'); slash != std::string::npos && slash > 0; slash = file.rfind('/', slash - 1))
            if (rules_.outsideHeaders.contains(file.substr(0, slash)))
                return file.substr(0, slash);
        return firstFolderOf(file);
    }

    bool allows(const std::string& folderOrFile, const std::string& family) const
    {
        const auto found = rules_.outsideHeaders.find(folderOrFile);
        // A folder without a row may include no governed family at all.
        return found != rules_.outsideHeaders.end() && found->second.contains(family);
    }

    // Held by reference, so the rules must outlive the checker.
    const LayeringRules& rules_;
};

bool isSource(const std::filesystem::path& path)
{
    const auto extension = path.extension();
    return extension == ".h" || extension == ".cpp";
}

} // namespace

LayeringRules readLayeringRules(const std::filesystem::path& document)
{
    std::ifstream in(document);
    if (!in)
        throw std::runtime_error(document.string() + ": cannot be read");
    LayeringRules rules;
    bool inSection = false;
    for (std::string text; std::getline(in, text);) {
        // Each second-level heading opens or closes the section; a ### heading leaves it as it is.
        if (text.starts_with("## "))
            inSection = text == "## Layers";
        if (!inSection || !text.starts_with("|") || text.starts_with("|--") || text.starts_with("| folder"))
            continue;
        const auto cells = cellsOf(text);
        if (cells.size() < 2 || cells[0].empty())
            continue;
        std::string name = cells[0];
        if (name.ends_with('/')) {
            name.pop_back();
            // Only a top-level folder becomes a layer. A row such as low/win/ or top/main.cpp just
            // sets outside headers, and its files keep the height of their first folder.
            if (name.find('/') == std::string::npos)
                rules.layers.push_back(name);
        }
        rules.outsideHeaders[name] = familiesIn(cells[1]);
    }
    if (rules.layers.empty())
        throw std::runtime_error(document.string() + ": no layer table under \"## Layers\"");
    return rules;
}

std::vector<LayeringViolation> checkLayering(const std::filesystem::path& sourceTree, const LayeringRules& rules)
{
    TreeChecker checker(rules);
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(sourceTree);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with('.') || name == "build")) {
            // Must happen before the iterator advances, or the walk would enter the folder. The
            // root's own name is not tested.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream source(file);
        // generic_string gives '/' on every platform, which the folder lookups and the table's
        // names rely on.
        checker.checkFile(std::filesystem::relative(file, sourceTree).generic_string(), source);
    }
    return checker.violations;
}
