/*
 * Builds a table's limits, cloth height and four cushions from positions looked up by name, then
 * hands them to a collision detector. The built-in tables and a geometry object are both wrapped
 * as lookup functions, so fromNamedPositions alone assembles a layout. Each lookup applies its own
 * turn or mapping first, so the positions are world coordinates by the time they are used.
 * installIn reads the finished layout without changing it.
 */
#include "physics/PgTableLayout.h"

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "physics/PgBumper.h"
#include "physics/PgCollisionDetector.h"

#include <map>

namespace {

Point2D xy(const Point3D& p)
{
    return {p.x(), p.y()};
}

/// Positions of the table geometry's named faces and vertices (the faces'
/// centres), as the geometry file holds them: single-precision values.
const std::map<std::string, Point3D, std::less<>>& defaultFaceCenters()
{
    static const std::map<std::string, Point3D, std::less<>> centers{
        {"back", {-12.0f, 0.0f, 0.1596f}},    {"front", {12.0f, 0.0f, 0.1596f}},
        {"frontLeft", {5.86f, 6.0f, 0.1596f}}, {"frontRight", {5.85f, -6.0f, 0.1596f}},
        {"surface", {0.0f, 0.0f, 0.0f}},
    };
    return centers;
}

const std::map<std::string, Point3D, std::less<>>& defaultVertexPositions()
{
    static const std::map<std::string, Point3D, std::less<>> positions{
        {"vertexBackLeft1", {-11.0f, 6.0f, 0}},     {"vertexBackLeft2", {-0.7f, 6.0f, 0}},
        {"vertexBack1", {-12.0f, -5.0f, 0}},        {"vertexBack2", {-12.0f, 5.0f, 0}},
        {"vertexFrontLeft2", {0.71f, 6.0f, 0}},     {"vertexFrontLeft1", {11.01f, 6.0f, 0}},
        {"vertexFront2", {12.0f, -5.0f, 0}},        {"vertexFront1", {12.0f, 5.0f, 0}},
        {"vertexFrontRight2", {0.7f, -6.0f, 0}},    {"vertexFrontRight1", {11.0f, -6.0f, 0}},
        {"vertexBackRight1", {-11.01f, -6.0f, 0}},  {"vertexBackRight2", {-0.71f, -6.0f, 0}},
    };
    return positions;
}

/// The scene turns the table a quarter turn about z: geometry (x, y) is world (-y, x).
Point3D quarterTurn(const Point3D& p)
{
    // The table's long side runs along x in the geometry and along y in the world: back (-12, 0)
    // becomes (0, -12), and frontLeft (5.86, 6) becomes (-6, 5.86), which gives minX = -6.
    return {-p.y(), p.x(), p.z()};
}

PgTableLayout::NamedPosition lookUpIn(const std::map<std::string, Point3D, std::less<>>& table, const char* error)
{
    // The lookup keeps a reference to the map and the bare error pointer, so both must outlive it;
    // the static maps and string literals do.
    return [&table, error](const std::string& name) {
        const auto found = table.find(name);
        if (found == table.end())
            throw KrError(error, name + " in the default table");
        return quarterTurn(found->second);
    };
}

} // namespace

PgTableLayout PgTableLayout::fromNamedPositions(const NamedPosition& faceCenter, const NamedPosition& vertexPosition)
{
    PgTableLayout layout;
    layout.minX = faceCenter("frontLeft").x();
    layout.maxX = faceCenter("frontRight").x();
    layout.minY = faceCenter("back").y();
    layout.maxY = faceCenter("front").y();
    layout.surfaceZ = faceCenter("surface").z();

    const auto points = [&](std::initializer_list<const char*> names) {
        std::vector<Point2D> found;
        for (const char* name : names)
            found.push_back(xy(vertexPosition(name)));
        return found;
    };
    const Point2D low{layout.minX, layout.minY};
    const Point2D high{layout.maxX, layout.maxY};
    // Each cushion's points are listed in the order met from its start to its stop. On the cushion
    // from high to (high.x, low.y) the default points have y = 11, 0.7, -0.71 and -11.01, so the
    // middle two bound the side opening.
    layout.cushions = {
        {low, {high.x, low.y}, {0, 1}, points({"vertexFront1", "vertexFront2"})},
        {high, {low.x, high.y}, {0, -1}, points({"vertexBack1", "vertexBack2"})},
        {high, {high.x, low.y}, {-1, 0},
         points({"vertexFrontRight1", "vertexFrontRight2", "vertexBackRight2", "vertexBackRight1"})},
        {low, {low.x, high.y}, {1, 0},
         points({"vertexBackLeft1", "vertexBackLeft2", "vertexFrontLeft2", "vertexFrontLeft1"})},
    };
    return layout;
}

PgTableLayout PgTableLayout::fromTableGeometry(const KrVertexGeometry& geometry,
                                               const std::function<Point3D(const Point3D&)>& geometryToWorld)
{
    return fromNamedPositions(
        [&](const std::string& name) { return geometryToWorld(geometry.faceNamed(name)->centerPoint()); },
        [&](const std::string& name) { return geometryToWorld(geometry.vertexNamed(name)->position()); });
}

PgTableLayout PgTableLayout::defaultTable()
{
    return fromNamedPositions(lookUpIn(defaultFaceCenters(), "No such face"),
                              lookUpIn(defaultVertexPositions(), "No such vertex"));
}

void PgTableLayout::installIn(PgCollisionDetector& detector) const
{
    detector.minXMaxXMinYMaxY(minX, maxX, minY, maxY);
    // Kept in step with cushions, so that index i means the same cushion in both lists in the
    // second pass.
    std::vector<std::shared_ptr<PgBumper>> bumpers;
    for (const auto& cushion : cushions) {
        auto bumper = krNew<PgBumper>();
        bumper->startStop(cushion.start, cushion.stop);
        bumper->normal(cushion.normal);
        detector.addBumper(bumper);
        bumpers.push_back(std::move(bumper));
    }
    // The index is unsigned, so the test comes before the decrement: four cushions give 3, 2, 1,
    // 0, and an empty list gives no pass.
    for (std::size_t i = cushions.size(); i-- > 0;) {
        // setPocketRangesFromPoints throws a KrError for an empty list, so a cushion without
        // openings must skip it.
        if (!cushions[i].pocketPoints.empty())
            bumpers[i]->setPocketRangesFromPoints(cushions[i].pocketPoints);
    }
}
