#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <memory>

class SgSphere;

/// The prediction of one ball (A, the moving ball) hitting another (B): when,
/// where both centres are at the contact, and the line of centres there. The
/// laser guide draws its lines from it.
class PgBallCollision : public KrAbstractObject {
public:
    const std::shared_ptr<SgSphere>& ballA() const { return ballA_; }
    void ballA(std::shared_ptr<SgSphere> ball) { ballA_ = std::move(ball); }
    const std::shared_ptr<SgSphere>& ballB() const { return ballB_; }
    void ballB(std::shared_ptr<SgSphere> ball) { ballB_ = std::move(ball); }
    double timeToCollision() const { return timeToCollision_; }
    void timeToCollision(double seconds) { timeToCollision_ = seconds; }
    /// The unit vector from A's centre to B's centre at the contact.
    const Point3D& collisionNormal() const { return collisionNormal_; }
    void collisionNormal(const Point3D& normal) { collisionNormal_ = normal; }
    const Point3D& positionA() const { return positionA_; }
    const Point3D& positionB() const { return positionB_; }

    /// Computes both centres at the contact from the balls' present positions
    /// and velocities, and the normal between them; answers the collision.
    PgBallCollision& deriveValues();

private:
    std::shared_ptr<SgSphere> ballA_;
    std::shared_ptr<SgSphere> ballB_;
    double timeToCollision_ = 0;
    Point3D collisionNormal_;
    Point3D positionA_;
    Point3D positionB_;
};
