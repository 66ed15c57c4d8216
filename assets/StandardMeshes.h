#pragma once

#include <memory>

class KrVertexGeometry;

/// The small meshes the scene builds the room from: a unit cube with its
/// faces outward ("box.geo") and inward ("box_inverted.geo"), a unit square
/// in the xy plane facing +z ("unit_square_xy.geo"), a regular icosahedron
/// of circumradius 1 ("icosahedron.geo") and the pool lamp's shade
/// ("pool_light.geo").
class StandardMeshes {
public:
    static std::shared_ptr<KrVertexGeometry> box();
    static std::shared_ptr<KrVertexGeometry> invertedBox();
    static std::shared_ptr<KrVertexGeometry> unitSquare();
    static std::shared_ptr<KrVertexGeometry> icosahedron();
    /// A long octagonal shade: a closed top (vertices 9 to 16) and eight
    /// sides sloping down and out to the open rim (vertices 1 to 8).
    static std::shared_ptr<KrVertexGeometry> poolLight();
};
