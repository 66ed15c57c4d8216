/*
 * Keeps copies of the balls' positions and velocities for the collision search. Reading refreshes
 * stale copies and marks balls whose values differ as turned, until the marks are forgotten.
 * Moving or slowing a ball through this class updates node and copy together without marking it.
 */
#include "physics/PgBallStates.h"

#include "math/KrTransform.h"
#include "math/KrVector.h"
#include "shapes/SgSphere.h"

void PgBallStates::read(const PgBalls& list)
{
    if (list.size() != balls_.size()) {
        balls_.resize(list.size());
        isTurned_.assign(list.size(), false);
        listChanged_ = true;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Ball& ball = balls_[i];
        SgSphere* node = list[i].get();
        if (node != ball.node) {
            listChanged_ = true;
            ball.node = node;
        }
        // The same transform and velocity objects, unchanged since the copies
        // were taken: nothing to read.
        const KrTransform* transform = node->transform().get();
        const KrVector* velocity = node->cachedVelocity().get();
        // A position computed by a callback can change without raising the change count, so such a
        // ball is read again each time.
        if (transform == ball.transform && velocity == ball.velocityVector &&
            transform->changeCount() == ball.transformChanges && velocity->changeCount() == ball.velocityChanges &&
            !transform->position().isCallback())
            continue;
        take(i, ball);
    }
}

void PgBallStates::take(std::size_t i, Ball& ball)
{
    ball.velocityVector = ball.node->cachedVelocity().get();
    const KrVector& velocity = *ball.velocityVector;
    ball.transform = ball.node->transform().get();
    ball.transformChanges = ball.transform->changeCount();
    ball.velocityChanges = velocity.changeCount();
    const Point3D position = ball.node->position();
    const Point3D value = velocity.value();
    // A raised count with equal values is no turn. The flag keeps a ball from entering `turned_`
    // twice.
    if ((position != ball.position || value != ball.velocity) && !isTurned_[i]) {
        isTurned_[i] = true;
        turned_.push_back(i);
    }
    ball.position = position;
    ball.velocity = value;
    ball.direction = velocity.direction();
    ball.speed = velocity.magnitude();
}

void PgBallStates::position(std::size_t i, const Point3D& position)
{
    Ball& ball = balls_[i];
    ball.node->position(position);
    ball.position = position;
    // Taking over the new count makes the next read() treat the copy as current, so this move is
    // not reported as a turn.
    ball.transformChanges = ball.transform->changeCount();
}

// The new velocity must be the old one shortened, as from (2, 0, 0) to (1, 0, 0): the ball is not
// marked as turned, and the detector's remembered bounds rely on that.
void PgBallStates::slowTo(std::size_t i, const Point3D& velocity)
{
    Ball& ball = balls_[i];
    ball.velocityVector->value(velocity);
    ball.velocity = velocity;
    ball.direction = ball.velocityVector->direction();
    ball.speed = ball.velocityVector->magnitude();
    ball.velocityChanges = ball.velocityVector->changeCount();
}

void PgBallStates::forgetChanges()
{
    listChanged_ = false;
    for (const std::size_t i : turned_)
        isTurned_[i] = false;
    turned_.clear();
}
