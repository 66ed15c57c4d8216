#pragma once

#include "foundation/KrAbstractObject.h"
#include "physics/PgBalls.h"

#include <array>
#include <memory>
#include <optional>

class PgBallCollision;
class SgSphere;

/// Finds the earliest contact between two balls of the shared list. Pairs
/// that cannot meet within the time horizon are passed over before their
/// quadratic is solved.
class PgBallCollisionDetector : public KrAbstractObject {
public:
    /// Shares the list; the contact distance becomes twice the first ball's radius.
    void balls(std::shared_ptr<PgBalls> list);
    const std::shared_ptr<PgBalls>& balls() const { return balls_; }

    /// The earliest time found, or a time preset by the caller, or none.
    const std::optional<double>& timeToNextCollision() const { return timeToNextCollision_; }
    void timeToNextCollision(std::optional<double> seconds) { timeToNextCollision_ = seconds; }
    /// The time horizon in seconds.
    double subIntervalTime() const { return subIntervalTime_; }
    void subIntervalTime(double seconds) { subIntervalTime_ = seconds; }
    /// The two balls of the collision last found.
    const std::array<std::shared_ptr<SgSphere>, 2>& collisionParticipants() const { return collisionParticipants_; }
    double contactDistance() const { return contactDistance_; }

    /// Looks at every pair, in list order, for a contact sooner than
    /// `timeToNextCollision`; answers whether there is a time now (a preset
    /// one included).
    bool findNextCollision();
    /// The first ball that `ball` would hit with the velocities as they are,
    /// or none.
    std::shared_ptr<PgBallCollision> findNextCollisionFor(const std::shared_ptr<SgSphere>& ball) const;
    /// The first moment at which the two balls touch, moving as they move now:
    /// none when they never do (or cannot within the horizon); zero or
    /// negative when they touch or overlap already.
    std::optional<double> timeToCollisionWith(SgSphere& a, SgSphere& b) const;
    /// When the two balls collide, as the searches count it: at once (0) when
    /// they touch or overlap and still approach along their line of centres,
    /// else the first moment of contact when it lies ahead, else none.
    std::optional<double> timeToNextContactWith(SgSphere& a, SgSphere& b) const;

private:
    std::optional<double> timeToNextCollision_;
    std::array<std::shared_ptr<SgSphere>, 2> collisionParticipants_;
    std::shared_ptr<PgBalls> balls_;
    double contactDistance_ = 0;
    double contactDistanceSquared_ = 0;
    double subIntervalTime_ = 0;
};
