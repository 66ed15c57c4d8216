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

const char* const usage = "usage: rackmoor-tool pick FILE X Y [--size WxH] [--camera X,Y,Z] [--look-at X,Y,Z] [--data DIR]\n";

struct PickOptions {
    ViewerOptions viewer;
    int x = 0;
    int y = 0;
};

/// The options, or the reason they are refused.
std::optional<PickOptions> optionsFrom(const ToolArguments& arguments, std::string& refusal)
{
    PickOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (options.viewer.takeOption(arguments, i, refusal)) {
            if (!refusal.empty())
                return std::nullopt;
            continue;
        }
        if (arguments[i].starts_with("--") || positional.size() == 3) {
            refusal = "unexpected argument \"" + arguments[i] + "\"";
            return std::nullopt;
        }
        positional.push_back(arguments[i]);
    }
    if (positional.size() < 3) {
        refusal = positional.empty() ? "no file to pick in" : "no pixel to pick at";
        return std::nullopt;
    }
    const auto x = numberIn<int>(positional[1]), y = numberIn<int>(positional[2]);
    if (!x || !y || *x < 0 || *y < 0 || *x >= options.viewer.width || *y >= options.viewer.height) {
        refusal = "X and Y take a pixel of the window, 0 to " + std::to_string(options.viewer.width - 1) + " and 0 to " +
                  std::to_string(options.viewer.height - 1);
        return std::nullopt;
    }
    options.viewer.file = positional[0];
    options.x = *x;
    options.y = *y;
    return options;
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

int runPickCommand(const ToolArguments& arguments)
{
    std::string refusal;
    const auto options = optionsFrom(arguments, refusal);
    if (!options) {
        std::cerr << "rackmoor-tool pick: " << refusal << "\n" << usage;
        return toolRefused;
    }
    return Viewer::runWith("pick", options->viewer, [&](Viewer& viewer) {
        const auto detector = SgHitDetector::create();
        detector->presenter(viewer.presenter());
        detector->pickPoint({double(options->x), double(options->y)});
        detector->execute();
        std::cout << lineFor(*detector->selectionSet()) << std::endl;
        return int(toolSucceeded);
    });
}
