/*
 * Finds a file of a given kind below that kind's data folder and prints its full path. The table
 * in kinds() drives the whole command: its keys are the accepted KIND words, and its entries
 * supply the folder to search. A missing folder, a missing file and a KrError each go to standard
 * error with toolRefused.
 */
#include "tools/LocateCommand.h"

#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrVu3d.h"

#include <functional>
#include <iostream>
#include <map>

namespace {

struct Kind {
    // Answers null when the folder cannot be reached; path then still supplies a name for the
    // message.
    std::function<std::shared_ptr<KrDirectory>()> directory;
    std::function<std::string()> path;
};

// The table is built on the first call. Being a map it is sorted, so the kinds are listed
// alphabetically, not as written here.
const std::map<std::string, Kind>& kinds()
{
    static const std::map<std::string, Kind> table{
        {"bitmap", {KrVu3d::bitmapDirectory, KrVu3d::bitmapPath}},
        {"geometry", {KrVu3d::geometryDirectory, KrVu3d::geometryPath}},
        {"part", {KrVu3d::partDirectory, KrVu3d::partPath}},
        {"wave", {KrVu3d::wavDirectory, KrVu3d::wavPath}},
        {"resource", {KrVu3d::krResourcesDirectory, KrVu3d::krResourcesPath}},
    };
    return table;
}

} // namespace

int runLocateCommand(ToolCommandLine& commandLine)
{
    std::string kindName, name;
    std::vector<std::string> kindNames;
    for (const auto& [known, kind] : kinds())
        kindNames.push_back(known);
    commandLine.parser().positional("KIND", kindName, "the kind of file: " + KrCommandLineParser::listed(kindNames));
    commandLine.parser().positional("NAME", name, "the file's name, in any case");
    // An unknown kind is refused during parsing, so the at() below finds its entry.
    if (const auto status = commandLine.parse([&] {
            if (!kinds().contains(kindName))
                throw KrCommandLineParser::refusal("KIND", kindName, "one of " + KrCommandLineParser::listed(kindNames));
        }))
        return *status;
    const Kind& kind = kinds().at(kindName);
    try {
        auto folder = kind.directory();
        if (!folder) {
            std::cerr << "rackmoor-tool: the " << kindName << " folder " << kind.path()
                      << " is on no available drive\n";
            return toolRefused;
        }
        auto file = folder->findFile(name);
        if (!file) {
            std::cerr << "rackmoor-tool: no " << kindName << " named \"" << name << "\" below "
                      << folder->fullyQualifiedName() << "\n";
            return toolRefused;
        }
        std::cout << file->fullyQualifiedName() << "\n";
        return toolSucceeded;
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool: " << error.what() << "\n";
        return toolRefused;
    }
}
