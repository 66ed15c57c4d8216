/*
 * Carries both balls forward at constant velocity to the contact; balls and time must be set
 * first.
 */
#include "physics/PgBallCollision.h"

#include "shapes/SgSphere.h"

PgBallCollision& PgBallCollision::deriveValues()
{
    positionA_ = ballA_->position() + ballA_->velocity() * timeToCollision_;
    positionB_ = ballB_->position() + ballB_->velocity() * timeToCollision_;
    collisionNormal_ = (positionB_ - positionA_).normalized();
    return *this;
}
