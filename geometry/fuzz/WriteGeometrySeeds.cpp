// Writes the seed inputs of the geometry reader's fuzz target into a folder:
// small geometry files made by the writer, and cut copies of one of them.

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryWriter.h"
#include "geometry/SgVertex.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Loop numbers count from 1 in the order of the positions, so all vertices have to be added before
// the first face refers to them.
std::shared_ptr<KrVertexGeometry> mesh(const std::vector<Point3D>& positions,
                                       const std::vector<std::vector<int>>& loops)
{
    auto geometry = KrVertexGeometry::create();
    for (const auto& p : positions)
        geometry->addVertexAt(p);
    for (const auto& loop : loops)
        geometry->addFaceWithVertexIndices(loop);
    return geometry;
}

// Binary mode keeps the platform from translating line-end bytes, which would shift every later
// offset in the seed. An existing file of that name is replaced.
void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: geometry_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // Indices count from 0 and loop numbers from 1: vertices()[1] below is vertex 2 of the loop.
    auto triangle = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
    triangle->faces()[0]->name("surface");
    triangle->vertices()[1]->name("vertexFront1");

    auto cube = mesh({{-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5},
                      {-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}},
                     {{1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}});
    cube->faces()[0]->name("top");
    cube->vertices()[6]->name("corner");

    // Triangles, a quad, an octagon, a degenerate pair and a repeated vertex.
    auto mixed = mesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 1}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}},
                      {{1, 2, 5}, {2, 3, 5}, {1, 2, 3, 4}, {1, 2, 6, 7, 3, 8, 4, 5}, {6, 7}, {5, 5, 6}});

    // Without loops the face section is empty, yet a vertex name still follows it.
    auto points = mesh({{1, 2, 3}, {-4, 5e10, 6e-10}}, {});
    points->vertices()[0]->name("only");

    const std::string cubeBytes = SgGeometryWriter::bytesFor(*cube);
    write(folder, "triangle.geo", SgGeometryWriter::bytesFor(*triangle));
    write(folder, "cube.geo", cubeBytes);
    write(folder, "mixed.geo", SgGeometryWriter::bytesFor(*mixed));
    write(folder, "points.geo", SgGeometryWriter::bytesFor(*points));
    // The cut keeps 192 bytes of vertices, their delimiter and 13 bytes of faces. Face 1 takes 10
    // of these, four numbers and a delimiter, so the file ends halfway through the second number
    // of face 2.
    write(folder, "cube-cut-in-faces.geo", cubeBytes.substr(0, 8 * 24 + 2 + 13));
    // Drops the last delimiter, the closing apostrophe and "er", so the file ends inside the name
    // of vertex 7, after "corn".
    write(folder, "cube-cut-in-names.geo", cubeBytes.substr(0, cubeBytes.size() - 5));
    return 0;
}
