#pragma once

#include "math/Point3D.h"
#include "physics/PgBalls.h"

#include <memory>
#include <utility>
#include <vector>

class KrRgb;
class SgPart;
class SgVertexShape;

/// Soft round shadows on the cloth, one under each ball: a disc, black and
/// half opaque at its centre, fading to nothing at its rim, drawn unlit and
/// blended over the cloth. The game's light shines straight down from the
/// lamp, so a shadow lies right under its ball, and it is darkest under the
/// lamp, where the cloth is brightest.
///
/// The group is translucent, so it is drawn in the pass after everything
/// opaque: the cloth is there to blend with, and the depth test keeps the
/// balls in front of their shadows.
class KrBallShadows {
public:
    static constexpr double radiusPerBallRadius = 1.3;
    /// A shadow's opacity at its centre: under the lamp, and far from it.
    static constexpr double darkest = 0.6, palest = 0.3;

    /// Shadows for `balls`, lying just above the cloth at `clothHeight`.
    KrBallShadows(const PgBalls& balls, double ballRadius, double clothHeight);

    const std::shared_ptr<SgPart>& group() const { return group_; }

    /// Puts each shadow under its ball, shows the shadows of the balls in
    /// `onTable` only, and darkens them by their distance from the point
    /// of the cloth under the lamp.
    void update(const PgBalls& onTable, const Point3D& underTheLamp);

    /// The opacity at the centre of a shadow `offset` away from the point
    /// under the lamp (in the plane of the cloth).
    static double opacityAt(const Point3D& offset);

private:
    struct Shadow {
        std::shared_ptr<SgSphere> ball;
        std::shared_ptr<SgVertexShape> disc;
        /// The colours of the disc's centre and middle ring, whose opacity changes.
        std::shared_ptr<KrRgb> centre, ring;
    };

    std::shared_ptr<SgPart> group_;
    std::vector<Shadow> shadows_;
    double height_;
};
