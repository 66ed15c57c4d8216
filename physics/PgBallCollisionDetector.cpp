#include "physics/PgBallCollisionDetector.h"

#include "physics/PgBallCollision.h"
#include "shapes/SgSphere.h"

#include <cmath>

namespace {

Point3D flat(const Point3D& p)
{
    return {p.x(), p.y(), 0};
}

} // namespace

void PgBallCollisionDetector::balls(std::shared_ptr<PgBalls> list)
{
    balls_ = std::move(list);
    contactDistance_ = balls_ && !balls_->empty() ? 2 * balls_->front()->radius() : 0;
    contactDistanceSquared_ = contactDistance_ * contactDistance_;
}

bool PgBallCollisionDetector::findNextCollision()
{
    const PgBalls& list = *balls_;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            const auto t = timeToNextContactWith(*list[i], *list[j]);
            if (t && (!timeToNextCollision_ || *t < *timeToNextCollision_)) {
                timeToNextCollision_ = t;
                collisionParticipants_ = {list[i], list[j]};
            }
        }
    }
    return timeToNextCollision_.has_value();
}

std::shared_ptr<PgBallCollision> PgBallCollisionDetector::findNextCollisionFor(
    const std::shared_ptr<SgSphere>& ball) const
{
    std::shared_ptr<SgSphere> nearest;
    std::optional<double> soonest;
    for (const auto& other : *balls_) {
        if (other == ball)
            continue;
        const auto t = timeToNextContactWith(*other, *ball);
        if (t && (!soonest || *t < *soonest)) {
            soonest = t;
            nearest = other;
        }
    }
    if (!nearest)
        return nullptr;
    auto collision = krNew<PgBallCollision>();
    collision->ballA(ball);
    collision->ballB(nearest);
    collision->timeToCollision(*soonest);
    collision->deriveValues();
    return collision;
}

std::optional<double> PgBallCollisionDetector::timeToCollisionWith(SgSphere& a, SgSphere& b) const
{
    if (!a.hasVelocity() && !b.hasVelocity())
        return std::nullopt;
    const Point3D p = flat(a.position()) - flat(b.position());
    const Point3D w = flat(a.velocity()) - flat(b.velocity());
    // Too far apart to meet within the horizon, even heading straight at each other.
    if (p.r() - contactDistance_ > (a.speed() + b.speed()) * subIntervalTime_)
        return std::nullopt;
    if (w.isOrigin())
        return std::nullopt;
    // |p + w t| = contact distance.
    const double k = p.dotProduct(w);
    const double ww = w.dotProduct(w);
    const double discriminant = 4 * k * k - 4 * ww * (p.dotProduct(p) - contactDistanceSquared_);
    if (discriminant < 0)
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    return std::min((-2 * k + root) / (2 * ww), (-2 * k - root) / (2 * ww));
}

// Balls in contact that still approach would otherwise pass into each other.
// They are left touching by a contact reached exactly at the end of an
// interval, by a collision that sends a ball into a neighbour it touches, by
// the break, which sets the touching balls of the rack moving, and by rounding.
std::optional<double> PgBallCollisionDetector::timeToNextContactWith(SgSphere& a, SgSphere& b) const
{
    const auto t = timeToCollisionWith(a, b);
    if (!t || *t > 0)
        return t;
    // The first moment of contact is not ahead: they touch or overlap now when
    // they approach, and are moving apart when they do not.
    const Point3D p = flat(a.position()) - flat(b.position());
    const Point3D w = flat(a.velocity()) - flat(b.velocity());
    if (p.dotProduct(w) < 0)
        return 0.0;
    return std::nullopt;
}
