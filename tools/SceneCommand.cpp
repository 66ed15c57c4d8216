/*
 * Prints the node tree of one scene file, one line per node, and then a line of totals. The path
 * is resolved first, and the whole file is read before any output starts, so a file that the
 * reader refuses with KrError leaves only the message and toolRefused. Every root node then goes
 * to the same SceneListing, which walks the children recursively and gathers its counts on the
 * way. The totals are complete only once all roots have been listed, so they are printed last.
 */
#include "tools/SceneCommand.h"

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgCylinderGeometry.h"
#include "geometry/SgSphereGeometry.h"
#include "scene/SgGroupNode.h"
#include "scenefiles/SgSceneReader.h"
#include "shapes/SgShape.h"
#include "shapes/SgVertexGeometryConfig.h"
#include "textures/KrTexture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

namespace {

/// The file itself when it exists, else the file of that name below the Parts folder.
std::string pathOf(const std::string& file)
{
    // With an error code, exists() answers false on a failed lookup where the plain overload would
    // throw. A path that cannot be examined is therefore looked up below the Parts folder too.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored))
        return file;
    return SgAbstractNode::pathOfPartNamed(file);
}

/// What a shape shows: its geometry file, or the kind of its quadric.
std::string geometryText(const KrGeometry& geometry)
{
    if (const auto* vertexGeometry = dynamic_cast<const KrVertexGeometry*>(&geometry))
        return vertexGeometry->filename().value_or("(built in memory)");
    if (dynamic_cast<const SgSphereGeometry*>(&geometry))
        return "sphere";
    if (dynamic_cast<const SgCylinderGeometry*>(&geometry))
        return "cylinder";
    return geometry.className();
}

/// The textures of a shape: the whole shape's, then each face's in face order.
std::vector<std::shared_ptr<KrTexture>> texturesOf(SgShape& shape)
{
    std::vector<std::shared_ptr<KrTexture>> textures;
    // Skips an empty texture and one already taken. The linear search keeps the order of first
    // use: a shape texture A with face textures B, A, B gives A, B.
    const auto add = [&](const std::shared_ptr<KrTexture>& texture) {
        if (texture && std::find(textures.begin(), textures.end(), texture) == textures.end())
            textures.push_back(texture);
    };
    const auto& config = shape.geometryConfig();
    add(config->texture());
    if (const auto vertexConfig = std::dynamic_pointer_cast<SgVertexGeometryConfig>(config)) {
        if (const auto& faceTextures = vertexConfig->faceTextures()) {
            for (const auto& [face, texture] : *faceTextures)
                add(texture);
        }
    }
    return textures;
}

/// Prints one line per node, indented by depth, and counts what the nodes use.
class SceneListing {
public:
    // The line stays open until the shape's details are on it and ends before the children are
    // listed, since each child starts a line of its own. A node at depth 2 is indented by four
    // spaces.
    void list(SgAbstractNode& node, int depth)
    {
        std::cout << std::string(2 * std::size_t(depth), ' ') << node.className();
        // JSON quoting keeps a name with spaces, quotes or line breaks readable on one line.
        if (node.name())
            std::cout << ' ' << nlohmann::json(*node.name()).dump();
        ++nodes_;
        if (auto* shape = dynamic_cast<SgShape*>(&node))
            listShape(*shape);
        std::cout << '\n';
        if (auto* group = dynamic_cast<SgGroupNode*>(&node)) {
            for (const auto& child : group->children())
                list(*child, depth + 1);
        }
    }

    void printCounts() const
    {
        std::cout << "nodes " << nodes_ << " geometries " << geometries_.size() << " textures " << textures_.size()
                  << '\n';
    }

private:
    void listShape(SgShape& shape)
    {
        if (const auto& geometry = shape.geometry()) {
            std::cout << " geometry=" << geometryText(*geometry);
            // The sets hold addresses, so a geometry that two shapes share counts once, while a
            // node counts at each visit. The pointers are compared and not followed.
            geometries_.insert(geometry.get());
        }
        const auto textures = texturesOf(shape);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            std::cout << (i == 0 ? " textures=" : ",") << textures[i]->filename();
            textures_.insert(textures[i].get());
        }
    }

    int nodes_ = 0;
    std::set<const KrGeometry*> geometries_;
    std::set<const KrTexture*> textures_;
};

} // namespace

int runSceneCommand(ToolCommandLine& commandLine)
{
    std::string file;
    if (const auto status = commandLine.parseActionOnFile("check", file, "the scene file, or the name of one below the Parts folder"))
        return *status;
    try {
        // Bitmaps are read as the textures would read them; no GL texture is made.
        const auto nodes = SgSceneReader(SgProxyResolution::withoutRenderingContext()).readFile(pathOf(file));
        // One listing serves all roots, so what two roots share is not counted twice.
        SceneListing listing;
        for (const auto& node : nodes)
            listing.list(*node, 0);
        listing.printCounts();
        return toolSucceeded;
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool scene: " << error.what() << "\n";
        return toolRefused;
    }
}
