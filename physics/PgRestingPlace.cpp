/*
 * Tests whether a ball fits at a point and, for the nearest place, repeats that test outwards in
 * rings until it passes.
 */
#include "physics/PgRestingPlace.h"

#include "shapes/SgSphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
/// How far out, and how finely, a free place is looked for.
constexpr int rings = 100;
constexpr int placesPerRing = 24;
}

bool PgRestingPlace::isFree(const SgSphere& ball, const Point3D& position) const
{
    const double r = ball.radius();
    if (position.x() < minX_ + r || position.x() > maxX_ - r || position.y() < minY_ + r || position.y() > maxY_ - r)
        return false;
    return std::none_of(balls_.begin(), balls_.end(), [&](const auto& other) {
        // A ball still on the list does not block its own place.
        if (other.get() == &ball)
            return false;
        const Point3D apart = other->position() - position;
        // Heights are ignored, and balls that exactly touch are allowed.
        return std::hypot(apart.x(), apart.y()) < r + other->radius();
    });
}

Point3D PgRestingPlace::nearest(const SgSphere& ball, const Point3D& position) const
{
    if (isFree(ball, position))
        return position;
    const double step = ball.radius() / 2;
    // The smallest ring with a free place wins, tried from +x in steps of 15 degrees. For r = 0.32
    // the rings are 0.16 apart and reach 16.
    for (int ring = 1; ring <= rings; ++ring) {
        for (int i = 0; i < placesPerRing; ++i) {
            const double angle = 2 * std::numbers::pi * i / placesPerRing;
            const Point3D place = position + Point3D(std::cos(angle), std::sin(angle), 0) * (ring * step);
            if (isFree(ball, place))
                return place;
        }
    }
    return position;
}
