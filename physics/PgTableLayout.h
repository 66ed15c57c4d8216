#pragma once

#include "math/Point2D.h"
#include "math/Point3D.h"

#include <functional>
#include <string>
#include <vector>

class KrVertexGeometry;
class PgCollisionDetector;

/// The playing area of a pool table and its cushions with their pocket
/// openings, in world coordinates: what the physics needs of the table. The
/// game derives it from the table shape's named faces and vertices; without a
/// table shape the default table stands in.
class PgTableLayout {
public:
    /// One cushion line and the points that mark off its openings (2, 4, or
    /// none for a cushion without openings).
    struct Cushion {
        Point2D start;
        Point2D stop;
        Point2D normal;
        std::vector<Point2D> pocketPoints;
    };

    /// Answers the world position of a named face's centre, or of a named vertex.
    using NamedPosition = std::function<Point3D(const std::string& name)>;

    /// The layout of a table whose faces `frontLeft`, `frontRight`, `back` and
    /// `front` give the area's limits (by their centres' world x and y),
    /// whose face `surface` gives the height of the cloth, and whose twelve
    /// vertices beside the pockets give the openings.
    static PgTableLayout fromNamedPositions(const NamedPosition& faceCenter, const NamedPosition& vertexPosition);
    /// The same from the table's geometry, with the mapping of its positions to the world.
    static PgTableLayout fromTableGeometry(const KrVertexGeometry& geometry,
                                           const std::function<Point3D(const Point3D&)>& geometryToWorld);
    /// The table of the game's scene: the named positions of its table
    /// geometry, turned a quarter turn about z as the scene places it.
    static PgTableLayout defaultTable();

    /// The height of a ball's centre resting on the cloth.
    double ballHeight(double radius) const { return surfaceZ + radius; }

    /// Gives the detector the area and adds the cushions in order, then gives
    /// each cushion its openings (last cushion first). Call after the
    /// detector has its balls.
    void installIn(PgCollisionDetector& detector) const;

    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    /// The world z of the playing surface.
    double surfaceZ = 0;
    std::vector<Cushion> cushions;
};
