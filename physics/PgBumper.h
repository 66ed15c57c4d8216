#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point2D.h"

#include <optional>
#include <utility>
#include <vector>

class SgSphere;

/// One cushion of the table: a straight line from `start` to `stop` with a
/// normal pointing into the playing area, and the openings along it where a
/// ball drops into a pocket instead of bouncing.
///
/// Cushions run along the x or the y axis: distances across a cushion are
/// measured along one coordinate (`acrossAxis`).
class PgBumper : public KrAbstractObject {
public:
    enum class Axis { x, y };
    /// An opening: the positions (low, high) along `direction` between which
    /// a whole ball drops.
    using Opening = std::pair<double, double>;

    /// Sets both end points; `direction` becomes (stop - start) normalised.
    void startStop(const Point2D& start, const Point2D& stop);
    const Point2D& start() const { return start_; }
    const Point2D& stop() const { return stop_; }
    const Point2D& direction() const { return direction_; }
    /// The unit normal pointing into the playing area.
    const Point2D& normal() const { return normal_; }
    void normal(const Point2D& inward) { normal_ = inward; }
    /// y when the direction has a non-zero x, otherwise x.
    Axis acrossAxis() const { return acrossAxis_; }

    /// The signed distance of `p` from the line along `acrossAxis`; its sign
    /// does not depend on the normal.
    double normalDistanceFrom(const Point2D& p) const;
    /// The position of `p` along the line: p · direction.
    double positionAlong(const Point2D& p) const;

    /// Replaces the openings by those the points mark off (each point is
    /// projected on the line): two points give the openings at both ends, four
    /// points also one in the middle. Fails for any other number of points.
    void setPocketRangesFromPoints(const std::vector<Point2D>& points);
    const std::optional<std::vector<Opening>>& pocketRanges() const { return pocketRanges_; }

    /// Whether the whole ball lies within one opening, bounds included.
    bool doesBallFitInPocket(const SgSphere& ball) const;
    /// The same for a ball of `radius` centred at `center`.
    bool doesBallFitInPocketAt(const Point2D& center, double radius) const;

private:
    Point2D start_;
    Point2D stop_;
    Point2D direction_;
    Point2D normal_;
    Axis acrossAxis_ = Axis::x;
    std::optional<std::vector<Opening>> pocketRanges_;
};
