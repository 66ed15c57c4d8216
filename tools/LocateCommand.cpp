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
    std::function<std::shared_ptr<KrDirectory>()> directory;
    std::function<std::string()> path;
};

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

int runLocateCommand(const ToolArguments& arguments)
{
    if (arguments.size() != 2 || !kinds().contains(arguments[0])) {
        std::cerr << "usage: rackmoor-tool locate bitmap|geometry|part|wave|resource NAME [--data DIR]\n";
        return toolRefused;
    }
    const Kind& kind = kinds().at(arguments[0]);
    const std::string& name = arguments[1];
    try {
        auto folder = kind.directory();
        if (!folder) {
            std::cerr << "rackmoor-tool: the " << arguments[0] << " folder " << kind.path()
                      << " is on no available drive\n";
            return toolRefused;
        }
        auto file = folder->findFile(name);
        if (!file) {
            std::cerr << "rackmoor-tool: no " << arguments[0] << " named \"" << name << "\" below "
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
