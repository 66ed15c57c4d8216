#pragma once

#include "math/Point3D.h"

class SgSceneGraphNode;

/// A turn about an axis through the origin by an angle in degrees,
/// counter-clockwise seen from the axis's tip (as glRotate turns). It is
/// computed directly in double precision: the physics turns balls and
/// directions with it without a rendering context, where the GL matrix stack
/// would give the same values rounded to floats.
class PgRotation {
public:
    /// A turn about `axis` (any non-zero length); a zero axis turns nothing.
    PgRotation(const Point3D& axis, double degrees);

    Point3D applyTo(const Point3D& v) const;
    /// Turns the node's orientation (forward and up) and announces the change
    /// of its transform, as rotating its transform does.
    void turn(SgSceneGraphNode& node) const;

private:
    Point3D axis_;
    double cosine_;
    double sine_;
};
