/*
 * Computes sixteen centres from the radius and hands them to the balls by index, so the order of
 * the list decides which ball stands where.
 */
#include "physics/PgRack.h"

#include "foundation/KrError.h"
#include "physics/PgTableLayout.h"
#include "shapes/SgSphere.h"

#include <cmath>
#include <numbers>
#include <string>

std::vector<Point3D> PgRack::positions(double radius, double z)
{
    // The height of an equilateral triangle of side 2r, so that balls of neighbouring rows touch:
    // about 0.554 for r = 0.32.
    const double rowStep = 2 * radius * std::sin(60 * std::numbers::pi / 180);
    std::vector<Point3D> centers;
    Point3D rowStart(-1.6, -8, z);
    for (int count = 5; count >= 1; --count) {
        for (int k = 1; k <= count; ++k)
            centers.emplace_back(rowStart.x() + (k - 1) * 2 * radius, rowStart.y(), z);
        rowStart = rowStart + Point3D(radius, rowStep, 0);
    }
    // The last centre is the one-ball row's, so its x is the axis: -1.6 + 4 * 0.32 = -0.32.
    centers.emplace_back(centers.back().x(), cueBallSpotY, z);
    return centers;
}

void PgRack::rackEmUp(const PgBalls& balls, const PgTableLayout& table)
{
    if (balls.size() != ballCount)
        throw KrError("a rack needs 16 balls", std::to_string(balls.size()) + " given");
    const double radius = balls.front()->radius();
    const auto centers = positions(radius, table.ballHeight(radius));
    for (std::size_t i = 0; i < ballCount; ++i)
        balls[i]->position(centers[i]);
}
