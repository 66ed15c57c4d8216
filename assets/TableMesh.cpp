#include "assets/TableMesh.h"

#include "assets/MeshBuilder.h"
#include "geometry/KrVertexGeometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr double clothWidth = 0.5;      // cushion and its cloth, from the nose to the wood
constexpr double pocketDepth = 0.6;     // how far the pocket floor falls below the cloth at its back
constexpr double cabinetBottom = -1.6;  // underside of the table body
constexpr double legBlockBottom = -2.1; // the legs run straight to here, then taper
constexpr double legWidth = 1.0;        // from the corner inwards
constexpr double legTaper = 0.65;       // the foot's size against the leg's top
constexpr double cornerJawRun = 1.43;   // a corner jaw leans this far towards its pocket per unit outwards
constexpr double sideJawRun = 0.12;

/// A cushion as the game's names fix it: the numbers of its nose corners (N0
/// on the cloth, N1 on top) at its start and finish, going counter-clockwise
/// round the table, its direction and the outward side.
struct Cushion {
    const char* name;
    int faceNumber;
    std::array<int, 4> noseLoop;
    int startBottom, finishBottom, startTop, finishTop;
    const char* startName;
    const char* finishName;
    double startX, startY, finishX, finishY;
    Point3D along, outward;
};

// Counter-clockwise seen from above: front, frontLeft, backLeft, back, backRight, frontRight.
const std::array<Cushion, 6> cushions{{
    {"front", 20, {25, 28, 32, 29}, 25, 29, 28, 32, "vertexFront2", "vertexFront1", 12, -5, 12, 5, {0, 1, 0}, {1, 0, 0}},
    {"frontLeft", 12, {17, 18, 19, 20}, 18, 17, 19, 20, "vertexFrontLeft1", "vertexFrontLeft2", 11.01, 6, 0.71, 6,
     {-1, 0, 0}, {0, 1, 0}},
    {"backLeft", 1, {1, 2, 3, 4}, 2, 1, 3, 4, "vertexBackLeft2", "vertexBackLeft1", -0.7, 6, -11, 6, {-1, 0, 0},
     {0, 1, 0}},
    {"back", 10, {10, 14, 15, 11}, 14, 10, 15, 11, "vertexBack2", "vertexBack1", -12, 5, -12, -5, {0, -1, 0},
     {-1, 0, 0}},
    {"backRight", 30, {46, 45, 48, 47}, 45, 46, 48, 47, "vertexBackRight1", "vertexBackRight2", -11.01, -6, -0.71, -6,
     {1, 0, 0}, {0, -1, 0}},
    {"frontRight", 24, {38, 37, 40, 39}, 37, 38, 40, 39, "vertexFrontRight2", "vertexFrontRight1", 0.7, -6, 11, -6,
     {1, 0, 0}, {0, -1, 0}},
}};

constexpr int surfaceFace = 36;
constexpr Point3D up{0, 0, 1};
constexpr Point3D down{0, 0, -1};

/// The jaw of one cushion end: where its top edge meets the wood (C), the
/// table's edge (T), and the pocket floor's back under T (F).
struct Jaw {
    int bottom, top, cloth, edge, floor;
};

class TableBuilder {
public:
    TableMesh::Result build()
    {
        placeNoses();
        std::array<Jaw, 6> starts{}, finishes{};
        for (std::size_t i = 0; i < cushions.size(); ++i) {
            const Cushion& cushion = cushions[i];
            starts[i] = jaw(cushion.startBottom, cushion.startTop,
                            cushion.outward - cushion.along * run(isCorner(previous(i), i)));
            finishes[i] = jaw(cushion.finishBottom, cushion.finishTop,
                              cushion.outward + cushion.along * run(isCorner(i, next(i))));
        }
        for (std::size_t i = 0; i < cushions.size(); ++i)
            rail(cushions[i], starts[i], finishes[i]);
        for (std::size_t i = 0; i < cushions.size(); ++i)
            pocket(cushions[i], finishes[i], cushions[next(i)], starts[next(i)]);
        cabinet(starts, finishes);
        return {mesh_.build("tableAndLegs.geo"), materials_};
    }

private:
    static std::size_t next(std::size_t i) { return (i + 1) % cushions.size(); }
    static std::size_t previous(std::size_t i) { return (i + cushions.size() - 1) % cushions.size(); }
    static bool isCorner(std::size_t a, std::size_t b) { return cushions[a].along != cushions[b].along; }
    static double run(bool corner) { return corner ? cornerJawRun : sideJawRun; }
    static Point3D at(const Point3D& p, double z) { return {p.x(), p.y(), z}; }

    /// The named cushion faces with their corners, and the playing surface.
    void placeNoses()
    {
        const double h = TableMesh::railHeight;
        for (const Cushion& c : cushions) {
            mesh_.vertexAt(c.startBottom, {c.startX, c.startY, 0}, c.startName);
            mesh_.vertexAt(c.finishBottom, {c.finishX, c.finishY, 0}, c.finishName);
            mesh_.vertexAt(c.startTop, {c.startX, c.startY, h});
            mesh_.vertexAt(c.finishTop, {c.finishX, c.finishY, h});
            add(mesh_.faceAt(c.faceNumber, {c.noseLoop.begin(), c.noseLoop.end()}, c.name), TableMesh::Material::cloth);
        }
        // The cloth reaches from cushion to cushion; its corners are the
        // cushion ends beside the corner pockets.
        std::vector<int> surface;
        for (std::size_t i = 0; i < cushions.size(); ++i) {
            if (isCorner(previous(i), i))
                surface.push_back(cushions[i].startBottom);
            if (isCorner(i, next(i)))
                surface.push_back(cushions[i].finishBottom);
        }
        // The table lists the surface from the front cushion's far end.
        std::rotate(surface.begin(), surface.begin() + 1, surface.end());
        add(mesh_.faceAt(surfaceFace, surface, "surface"), TableMesh::Material::cloth);
    }

    /// The jaw's points along `direction` (outwards, leaning towards the pocket) from a cushion end.
    Jaw jaw(int bottom, int top, const Point3D& direction)
    {
        const Point3D base = mesh_.positionOf(bottom);
        const double h = TableMesh::railHeight;
        const Point3D edge = base + direction;
        return {bottom, top, mesh_.vertex(at(base + direction * clothWidth, h)), mesh_.vertex(at(edge, h)),
                mesh_.vertex(at(edge, -pocketDepth))};
    }

    /// The cushion's cloth top, the wooden rail behind it and the rail's outer face.
    void rail(const Cushion& c, const Jaw& start, const Jaw& finish)
    {
        add(mesh_.face({finish.top, start.top, start.cloth, finish.cloth}, up), TableMesh::Material::cloth);
        add(mesh_.face({start.cloth, finish.cloth, finish.edge, start.edge}, up), TableMesh::Material::wood);
        add(mesh_.face({start.edge, finish.edge, finish.floor, start.floor}, c.outward), TableMesh::Material::wood);
    }

    /// The pocket between cushion a's finish and cushion b's start: the two
    /// jaws, the floor falling away from the cloth, and the back wall, lined
    /// inside and wooden outside where it is the table's edge.
    void pocket(const Cushion& a, const Jaw& jawA, const Cushion& b, const Jaw& jawB)
    {
        const Point3D outward = (a.outward + b.outward).normalized();
        add(mesh_.face({jawA.bottom, jawA.top, jawA.cloth, jawA.edge, jawA.floor}, a.along), TableMesh::Material::pocket);
        add(mesh_.face({jawB.bottom, jawB.top, jawB.cloth, jawB.edge, jawB.floor}, -b.along), TableMesh::Material::pocket);
        add(mesh_.face({jawA.bottom, jawB.bottom, jawB.floor, jawA.floor}, up), TableMesh::Material::pocket);
        add(mesh_.face({jawA.edge, jawB.edge, jawB.floor, jawA.floor}, -outward), TableMesh::Material::pocket);
        add(mesh_.face({jawA.edge, jawB.edge, jawB.floor, jawA.floor}, outward), TableMesh::Material::wood);
    }

    /// The body under the rails down to its octagonal underside, and a leg
    /// under each corner pocket, flush with the corner.
    void cabinet(const std::array<Jaw, 6>& starts, const std::array<Jaw, 6>& finishes)
    {
        // Corner by corner, the floor points on either side of the pocket and
        // the underside's corners below them.
        struct Corner {
            int topA, topB, bottomA, bottomB;
            Point3D outward;
        };
        std::vector<Corner> corners;
        for (std::size_t i = 0; i < cushions.size(); ++i) {
            if (!isCorner(i, next(i)))
                continue;
            const int topA = finishes[i].floor;
            const int topB = starts[next(i)].floor;
            corners.push_back({topA, topB, mesh_.vertex(at(mesh_.positionOf(topA), cabinetBottom)),
                               mesh_.vertex(at(mesh_.positionOf(topB), cabinetBottom)),
                               (cushions[i].outward + cushions[next(i)].outward).normalized()});
        }
        std::vector<int> underside;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Corner& corner = corners[k];
            const Corner& following = corners[(k + 1) % corners.size()];
            // The side between two corners faces the way its cushions do.
            const Point3D side = (following.outward + corner.outward).normalized();
            add(mesh_.face({corner.topB, following.topA, following.bottomA, corner.bottomB}, side),
                TableMesh::Material::wood);
            add(mesh_.face({corner.topA, corner.topB, corner.bottomB, corner.bottomA}, corner.outward),
                TableMesh::Material::wood);
            underside.push_back(corner.bottomA);
            underside.push_back(corner.bottomB);
        }
        add(mesh_.face(underside, down), TableMesh::Material::wood);
        for (const Corner& corner : corners)
            leg(corner.bottomA, corner.bottomB, -corner.outward);
    }

    /// A square leg whose outer face continues the corner's face: straight to
    /// the block's bottom, then tapering to its foot on the floor.
    void leg(int outerA, int outerB, const Point3D& inward)
    {
        const Point3D a = mesh_.positionOf(outerA);
        const Point3D b = mesh_.positionOf(outerB);
        const std::array<Point3D, 4> corners{a, b, b + inward * legWidth, a + inward * legWidth};
        const Point3D centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0;
        const std::array<int, 4> top{outerA, outerB, mesh_.vertex(at(corners[2], cabinetBottom)),
                                     mesh_.vertex(at(corners[3], cabinetBottom))};
        std::array<int, 4> block{}, foot{};
        for (std::size_t i = 0; i < 4; ++i)
            block[i] = mesh_.vertex(at(corners[i], legBlockBottom));
        for (std::size_t i = 0; i < 4; ++i)
            foot[i] = mesh_.vertex(at(centre + (corners[i] - centre) * legTaper, TableMesh::floorHeight));
        for (const auto& [upper, lower] : {std::pair{top, block}, std::pair{block, foot}}) {
            for (std::size_t i = 0; i < 4; ++i) {
                const std::size_t j = (i + 1) % 4;
                const Point3D middle = (corners[i] + corners[j]) / 2.0;
                add(mesh_.face({upper[i], upper[j], lower[j], lower[i]}, at(middle - centre, 0)),
                    TableMesh::Material::wood);
            }
        }
        add(mesh_.face({foot.begin(), foot.end()}, down), TableMesh::Material::wood);
    }

    void add(int face, TableMesh::Material material) { materials_[face] = material; }

    MeshBuilder mesh_{108, 100};
    std::map<int, TableMesh::Material> materials_;
};

} // namespace

TableMesh::Result TableMesh::build()
{
    return TableBuilder().build();
}
