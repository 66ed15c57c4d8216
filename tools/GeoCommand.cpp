/*
 * Loads a geometry and writes its terse definition to standard output, followed by the names of
 * its faces and vertices. Loading comes before the first write, so a file that cannot be loaded
 * leaves standard output empty and is reported on standard error.
 */
#include "tools/GeoCommand.h"

#include "foundation/KrError.h"
#include "foundation/KrVu3d.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "tools/DataFile.h"

#include <iostream>

namespace {

// Unnamed components are skipped, but the heading is written even when none has a name. Lines end
// in "\r\n" whatever the platform.
template <class Component>
void writeNames(std::ostream& out, const char* heading, const std::vector<std::shared_ptr<Component>>& components)
{
    out << heading << "\r\n";
    for (const auto& component : components) {
        if (component->name())
            out << component->requireIndex() << ' ' << *component->name() << "\r\n";
    }
}

} // namespace

int runGeoCommand(ToolCommandLine& commandLine)
{
    std::string file;
    if (const auto status = commandLine.parseActionOnFile("dump", file, "the geometry file, or the name of one below the geometry folder"))
        return *status;
    try {
        const auto geometry = KrVertexGeometry::loadFromFilename(dataFilePath(file, &KrVertexGeometry::pathOfGeometryNamed));
        geometry->writeDefinitionTerseOn(std::cout);
        writeNames(std::cout, "<face names>", geometry->faces());
        writeNames(std::cout, "<vertex names>", geometry->vertices());
        return toolSucceeded;
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool: " << error.what() << "\n";
        return toolRefused;
    }
}
