#include "physics/PgBumper.h"

#include "foundation/KrError.h"
#include "shapes/SgSphere.h"

#include <cmath>
#include <string>

void PgBumper::startStop(const Point2D& start, const Point2D& stop)
{
    start_ = start;
    stop_ = stop;
    const double dx = stop.x - start.x;
    const double dy = stop.y - start.y;
    const double length = std::hypot(dx, dy);
    direction_ = length > 0 ? Point2D{dx / length, dy / length} : Point2D{};
    acrossAxis_ = direction_.x != 0 ? Axis::y : Axis::x;
}

double PgBumper::normalDistanceFrom(const Point2D& p) const
{
    return acrossAxis_ == Axis::y ? p.y - start_.y : p.x - start_.x;
}

double PgBumper::positionAlong(const Point2D& p) const
{
    return p.x * direction_.x + p.y * direction_.y;
}

void PgBumper::setPocketRangesFromPoints(const std::vector<Point2D>& points)
{
    if (points.size() != 2 && points.size() != 4)
        throw KrError("a cushion's openings need 2 or 4 points", std::to_string(points.size()) + " given");
    std::vector<double> along;
    for (const auto& point : points)
        along.push_back(positionAlong(point));
    const double a = positionAlong(start_);
    const double b = positionAlong(stop_);
    std::vector<Opening> openings{{a, along[0]}};
    if (points.size() == 4)
        openings.emplace_back(along[1], along[2]);
    openings.emplace_back(along.back(), b);
    pocketRanges_ = std::move(openings);
}

bool PgBumper::doesBallFitInPocket(const SgSphere& ball) const
{
    const Point3D position = ball.position();
    return doesBallFitInPocketAt({position.x(), position.y()}, ball.radius());
}

bool PgBumper::doesBallFitInPocketAt(const Point2D& center, double radius) const
{
    if (!pocketRanges_)
        return false;
    const double s = positionAlong(center);
    for (const auto& [low, high] : *pocketRanges_) {
        if (s - radius >= low && s + radius <= high)
            return true;
    }
    return false;
}
