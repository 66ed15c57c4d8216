/*
 * Checks the two questions the detector answers ahead of play: which ball a given ball would
 * strike along an aim, and how far its centre is from the next cushion line. The tests place balls
 * through the fixture, take the detector from it and ask directly, without playing a shot.
 * Expected values come from plain geometry with balls of radius 0.32, so two balls touch when
 * their centres are 0.64 apart. A question must leave the detector's horizon and the ball's
 * velocity unchanged.
 */
#include "math/KrVector.h"
#include "physics/PgBallCollision.h"
#include "physics/PgBallCollisionDetector.h"
#include "physics/PgCollisionDetector.h"
#include "physics/tests/PhysicsTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Predictions = PhysicsTest;

TEST_F(Predictions, TheFirstBallInTheWayIsFoundAcrossTheWholeTable)
{
    const auto cue = addBall(0, 10);
    const auto farBall = addBall(0.3, -8);
    addBall(0, 11);  // behind the cue ball
    addBall(3, 0);   // off the line
    auto& physics = detector(true);
    // The argument is in milliseconds but subIntervalTime() is in seconds, hence the 0.001
    // expected at the end.
    physics.advanceStateBy(1);  // leaves a horizon of 1 ms behind

    const auto collision = physics.firstCollisionForDirection(cue, {0, -1, 0});
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->ballA(), cue);
    EXPECT_EQ(collision->ballB(), farBall);
    // The centres and the 0.3 sideways offset form a right triangle, so along is about 0.565 and
    // the cue ball travels about 17.435 of the 18 units.
    const double along = std::sqrt(0.64 * 0.64 - 0.3 * 0.3);  // between the centres at the contact
    EXPECT_NEAR(collision->timeToCollision(), (18 - along) / PgCollisionDetector::probeSpeed, 1e-12);
    expectNear(collision->positionA(), Point3D(0, -8 + along, 0.32), 1e-9);
    expectNear(collision->positionB(), farBall->position(), 1e-12);
    expectNear(collision->collisionNormal(), Point3D(0.3, -along, 0) / 0.64, 1e-9);

    const auto nearer = addBall(-0.2, 2);
    EXPECT_EQ(physics.firstCollisionForDirection(cue, {0, -1, 0})->ballB(), nearer);
    EXPECT_EQ(physics.firstCollisionForDirection(cue, {1, 0, 0}), nullptr) << "nothing that way";
    EXPECT_EQ(physics.ballDetector()->subIntervalTime(), 0.001) << "the horizon is left as it was";
}

TEST_F(Predictions, ABallTouchingTheProbedBallAlongTheAimIsHitAtOnce)
{
    const auto cue = addBall(0, 10);
    addBall(0, 0);
    // The offset (0.32, -0.554) is 0.64 long, so the balls already touch. Time 0 must beat the
    // ball at (0, 0), which is dead on the line but farther off.
    const auto touching = addBall(0.32, 10 - 0.64 * std::sqrt(0.75));  // at 30 degrees off the aim
    auto& physics = detector(true);
    const auto collision = physics.firstCollisionForDirection(cue, {0, -1, 0});
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->ballB(), touching);
    EXPECT_EQ(collision->timeToCollision(), 0);
    expectNear(collision->collisionNormal(), Point3D(0.5, -std::sqrt(0.75), 0), 1e-12);
    EXPECT_EQ(physics.firstCollisionForDirection(cue, {0, 1, 0}), nullptr) << "behind the aim";
}

TEST_F(Predictions, TheProbedBallKeepsItsVelocityExactly)
{
    const auto cue = addBall(0, 10);
    addBall(0, 0);
    auto& physics = detector(true);
    const auto& vector = cue->cachedVelocity();
    for (const Point3D velocity : {Point3D(0, 0, 0), Point3D(0.1, -0.3, 0)}) {
        cue->velocity(velocity);
        // Both parts are copied before the probe and compared exactly, because a velocity rebuilt
        // from its components could differ in the last bits.
        const double magnitude = vector->magnitude();
        const Point3D direction = vector->direction();
        ASSERT_NE(physics.firstCollisionForDirection(cue, {0, -1, 0}), nullptr);
        EXPECT_EQ(vector->magnitude(), magnitude);
        EXPECT_EQ(vector->direction(), direction);
    }
}

TEST_F(Predictions, TheDistanceToTheCushionIsMeasuredFromTheCentreAlongTheAim)
{
    const auto ball = addBall(0, 8.5);
    auto& physics = detector();
    struct Case {
        Point3D direction;
        double distance;
    };
    // The smallest gap divided by the aim's component towards a line wins, with no radius
    // subtracted. For (-0.8, 0.6) the left line gives 6 / 0.8 = 7.5 and the top one 3.5 / 0.6 =
    // 5.83.
    const Case cases[] = {
        {{0, -1, 0}, 20.5},   // to the far cushion; the near one is behind
        {{0, 1, 0}, 3.5},
        {{0.6, -0.8, 0}, 10},  // the right cushion comes first
        {{1, 0, 0}, 6},        // the long cushions are parallel to the aim and never end it
        {{-0.8, 0.6, 0}, 5.8333333333333333},
    };
    for (const auto& [direction, distance] : cases)
        EXPECT_NEAR(physics.distanceToNextBumperForDirection(*ball, direction), distance, 1e-12) << direction;

    ball->position(Point3D(6, 0, 0.32));
    EXPECT_EQ(physics.distanceToNextBumperForDirection(*ball, {-1, 0, 0}), 0) << "a centre on a cushion line";
}

} // namespace
