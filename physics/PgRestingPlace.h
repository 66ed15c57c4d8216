#pragma once

#include "math/Point3D.h"
#include "physics/PgBalls.h"

class SgSphere;

/// Where a ball may be put down on the table: inside the cushion lines inset
/// by its radius (so never over a pocket opening, which lies on a cushion
/// line) and clear of every other ball on the table. The cue ball coming
/// back after a shot, a dragged ball let go, and ball in hand all go through it.
class PgRestingPlace {
public:
    /// The balls on the table and the playing area's limits.
    PgRestingPlace(const PgBalls& balls, double minX, double maxX, double minY, double maxY)
        : balls_(balls), minX_(minX), maxX_(maxX), minY_(minY), maxY_(maxY)
    {
    }

    /// Whether `ball` may rest at `position`.
    bool isFree(const SgSphere& ball, const Point3D& position) const;
    /// The free place nearest `position` (`position` itself when free), on
    /// rings half a radius apart around it; `position` when none is free.
    Point3D nearest(const SgSphere& ball, const Point3D& position) const;

private:
    const PgBalls& balls_;
    double minX_;
    double maxX_;
    double minY_;
    double maxY_;
};
