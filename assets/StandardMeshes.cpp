/*
 * Builds five fixed meshes from literal or computed corner positions and loops of corner numbers.
 * Each public method hands its lists to one helper, which numbers vertices and faces from 1 in
 * list order and has the builder make the geometry under a file name. List order therefore
 * matters: callers such as the room scene pick faces by number and derive texture coordinates from
 * the corner positions.
 */
#include "assets/StandardMeshes.h"

#include "assets/MeshBuilder.h"
#include "geometry/KrVertexGeometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Loops = std::vector<std::vector<int>>;

/// A geometry of the given vertices and loops, exactly as listed.
std::shared_ptr<KrVertexGeometry> listed(const std::string& filename, const std::vector<Point3D>& vertices,
                                         const Loops& loops)
{
    MeshBuilder mesh(vertices.size(), loops.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        mesh.vertexAt(static_cast<int>(i) + 1, vertices[i]);
    for (std::size_t i = 0; i < loops.size(); ++i)
        mesh.faceAt(static_cast<int>(i) + 1, loops[i]);
    return mesh.build(filename);
}

// Corner n + 4 lies straight behind corner n, so 5 is behind 1. Both boxes share these corners and
// differ only in their loops.
const std::vector<Point3D> cubeCorners{{-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5},
                                       {-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}};

} // namespace

std::shared_ptr<KrVertexGeometry> StandardMeshes::box()
{
    // Loops run counter-clockwise seen from outside. The z = 0.5 face must stay first, because the
    // room scene puts the cabinet's picture on face 1.
    return listed("box.geo", cubeCorners,
                  {{1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}});
}

std::shared_ptr<KrVertexGeometry> StandardMeshes::invertedBox()
{
    // The same faces in the same order as box(), each loop reversed to turn its normal inward.
    return listed("box_inverted.geo", cubeCorners,
                  {{4, 3, 2, 1}, {7, 8, 5, 6}, {8, 7, 3, 4}, {2, 6, 5, 1}, {5, 8, 4, 1}, {3, 7, 6, 2}});
}

std::shared_ptr<KrVertexGeometry> StandardMeshes::unitSquare()
{
    return listed("unit_square_xy.geo", {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}}, {{1, 2, 3, 4}});
}

std::shared_ptr<KrVertexGeometry> StandardMeshes::icosahedron()
{
    const double phi = std::numbers::phi;
    // Since a² + b² = 1, each corner lies at distance 1 from the centre: a ≈ 0.526, b ≈ 0.851.
    const double a = 1 / std::sqrt(1 + phi * phi);
    const double b = phi / std::sqrt(1 + phi * phi);
    return listed("icosahedron.geo",
                  {{-a, 0, b}, {a, 0, b}, {-a, 0, -b}, {a, 0, -b}, {0, b, a}, {0, b, -a}, {0, -b, a}, {0, -b, -a},
                   {b, a, 0}, {-b, a, 0}, {b, -a, 0}, {-b, -a, 0}},
                  {{2, 5, 1},  {5, 10, 1}, {5, 6, 10}, {9, 6, 5},  {2, 9, 5},  {2, 11, 9}, {11, 4, 9},
                   {9, 4, 6},  {4, 3, 6},  {4, 8, 3},  {4, 11, 8}, {11, 7, 8}, {7, 12, 8}, {7, 1, 12},
                   {7, 2, 1},  {11, 2, 7}, {12, 1, 10}, {3, 12, 10}, {6, 3, 10}, {12, 3, 8}});
}

std::shared_ptr<KrVertexGeometry> StandardMeshes::poolLight()
{
    // An octagon with long sides along x, counter-clockwise from the left end:
    // the rim's corners, then the top's, a little inside them.
    const std::array<std::array<double, 2>, 8> rim{{{-1.673, -0.42}, {-1.2, -0.938}, {1.2, -0.938}, {1.656, -0.42},
                                                   {1.656, 0.42}, {1.2, 0.944}, {-1.2, 0.944}, {-1.673, 0.42}}};
    // RoomTableScene's lamp() repeats these two heights to scale and hang the shade, so change
    // them together.
    const double rimHeight = -0.568;
    const double topHeight = 0.019;
    const double topScale = 0.62;
    std::vector<Point3D> vertices;
    for (const auto& [x, y] : rim)
        vertices.emplace_back(x, y, rimHeight);
    for (const auto& [x, y] : rim)
        vertices.emplace_back(x * topScale, y * topScale, topHeight);
    Loops loops;
    for (int i = 0; i < 8; ++i) {
        // Wraps the last side to the first corner: i = 7 gives j = 0 and the loop 8, 1, 9, 16.
        const int j = (i + 1) % 8;
        loops.push_back({i + 1, j + 1, j + 9, i + 9});
    }
    loops.push_back({9, 10, 11, 12, 13, 14, 15, 16});
    return listed("pool_light.geo", vertices, loops);
}
