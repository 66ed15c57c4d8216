#include "tools/PickCommand.h"

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgEdge.h"
#include "geometry/SgGeometryComponent.h"
#include "interaction/SgHitDetector.h"
#include "shapes/SgShape.h"
#include "tools/Viewer.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct PickOptions {
    ViewerOptions viewer;
    int x = 0;
    int y = 0;
};

/// Declares the command's arguments and options, which fill `options` and
/// the pixel's coordinates as given.
void declare(ToolCommandLine& commandLine, PickOptions& options, std::string& x, std::string& y)
{
    options.viewer.declare(commandLine.parser());
    commandLine.parser().positional("X", x, "the pixel's column, from the window's left");
    commandLine.parser().positional("Y", y, "the pixel's row, from the window's top");
}

/// Takes the pixel, which must lie in the window.
void takePixel(PickOptions& options, const std::string& x, const std::string& y)
{
    options.x = KrCommandLineParser::numberInRange("X", x, 0, options.viewer.width - 1);
    options.y = KrCommandLineParser::numberInRange("Y", y, 0, options.viewer.height - 1);
}

/// The component's kind and number: a face's or a vertex's index, an edge's
/// place in its geometry's list of edges (edges have no index of their own).
std::string componentText(SgShape& shape, const SgGeometryComponent& component)
{
    if (component.isFace())
        return " face " + std::to_string(component.requireIndex());
    if (component.isVertex())
        return " vertex " + std::to_string(component.requireIndex());
    const auto& edges = std::static_pointer_cast<KrVertexGeometry>(shape.geometry())->edges();
    const auto found =
        std::find_if(edges.begin(), edges.end(), [&](const auto& edge) { return static_cast<const SgGeometryComponent*>(edge.get()) == &component; });
    return " edge " + std::to_string(found - edges.begin() + 1);
}

/// What the pick found nearest the pixel, as one line.
std::string lineFor(const SgComponentSelectionSet& found)
{
    if (found.isEmpty())
        return "nothing";
    const auto& nearest = *found.qualifiedComponents().front();
    SgShape& shape = *nearest.shape();
    std::string line = "shape " + shape.name().value_or("-") + " " + shape.className();
    if (nearest.component())
        line += componentText(shape, *nearest.component());
    return line;
}

} // namespace

int runPickCommand(ToolCommandLine& commandLine)
{
    PickOptions options;
    std::string x, y;
    declare(commandLine, options, x, y);
    if (const auto status = commandLine.parse([&] { takePixel(options, x, y); }))
        return *status;
    return Viewer::runWith("pick", options.viewer, [&](Viewer& viewer) {
        const auto detector = SgHitDetector::create();
        detector->presenter(viewer.presenter());
        detector->pickPoint({double(options.x), double(options.y)});
        detector->execute();
        std::cout << lineFor(*detector->selectionSet()) << std::endl;
        return int(toolSucceeded);
    });
}
