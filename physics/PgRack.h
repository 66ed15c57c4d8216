#pragma once

#include "math/Point3D.h"
#include "physics/PgBalls.h"

#include <vector>

class PgTableLayout;

/// The opening position: the fifteen object balls in a triangle at the far
/// end of the table, its apex (ball 15) towards the cue ball on its spot.
class PgRack {
public:
    /// Object balls and the cue ball of a full set.
    static constexpr std::size_t ballCount = 16;
    /// The y of the cue ball's spot.
    static constexpr double cueBallSpotY = 8.5;

    /// The centres of balls 1 to 15 and then of the cue ball, for balls of
    /// `radius` whose centres rest at height `z`: rows of 5, 4, 3, 2 and 1
    /// balls from y = -8 towards the cue ball, which stands on the rack's
    /// axis at y = 8.5.
    static std::vector<Point3D> positions(double radius, double z);
    /// Places the balls (object balls 1 to 15, then the cue ball) on the
    /// table's cloth, sized by the first ball's radius.
    static void rackEmUp(const PgBalls& balls, const PgTableLayout& table);
};
