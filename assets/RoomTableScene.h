#pragma once

#include "assets/TableMesh.h"

#include <memory>
#include <vector>

class KrVertexGeometry;
class SgSceneGraphNode;

/// The nodes of the game's scene, "roomTable2.stb", in the order the game
/// reads them: the table group, whose first child is the table shape turned
/// 90° about z (the cloth then spans x −6 … 6 and y −12 … 12, the floor lies
/// at z = −4.5); the room (floor, walls, ceiling, the television named
/// `television`, a cabinet, a stained-glass window, a sofa and a side table);
/// and the pool lamp over the table (`lightHangerGroup`, `lampShade`,
/// `bulbGroup`). The game's camera starts at (0.3, 25, 5.4), well inside the
/// room, looking down the table at the back wall.
///
/// Every shape shows one of the given geometries (which carry their file
/// names, so the scene refers to their files) or a sphere or cylinder;
/// textures are named by their bitmaps. Building the nodes needs no
/// rendering context: texture coordinates are computed here.
class RoomTableScene {
public:
    struct Geometries {
        TableMesh::Result table;
        std::shared_ptr<KrVertexGeometry> box;
        std::shared_ptr<KrVertexGeometry> unitSquare;
        std::shared_ptr<KrVertexGeometry> poolLight;
    };

    /// The room's inside: walls at x = ±roomHalfWidth and y = ±roomHalfLength.
    static constexpr double roomHalfWidth = 25;
    static constexpr double roomHalfLength = 32;
    static constexpr double ceilingHeight = 25.5;

    static std::vector<std::shared_ptr<SgSceneGraphNode>> nodes(const Geometries& geometries);
};
