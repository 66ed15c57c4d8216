#include "physics/PgSimulation.h"

#include "math/KrOrientation.h"
#include "physics/PgBreak.h"
#include "physics/PgCollisionDetector.h"
#include "physics/PgRack.h"
#include "physics/PgTableLayout.h"
#include "shapes/SgSphere.h"

#include <algorithm>
#include <string>

PgSimulation::PgSimulation(KrNewKey, const PgBalls& balls, const PgTableLayout& table, bool interBallEnabled)
    : allBalls_(balls), balls_(std::make_shared<PgBalls>(balls)), detector_(krNew<PgCollisionDetector>())
{
    detector_->balls(balls_);
    table.installIn(*detector_);
    detector_->interBallEnabled(interBallEnabled);
}

void PgSimulation::initialize()
{
    const auto self = std::static_pointer_cast<PgSimulation>(shared_from_this());
    detector_->whenSendTo(PgCollisionDetector::ballInPocketEvent, &PgSimulation::ballInPocket, self);
    detector_->whenSendTo(PgCollisionDetector::ballToBallCollisionEvent, &PgSimulation::ballToBallCollision, self);
}

std::shared_ptr<SgSphere> PgSimulation::newBall(const std::string& name, double radius)
{
    auto ball = SgSphere::create();
    ball->name(name);
    ball->radius(radius);
    return ball;
}

std::shared_ptr<PgSimulation> PgSimulation::forBreak(std::uint64_t seed)
{
    PgBalls balls;
    for (std::size_t n = 1; n < PgRack::ballCount; ++n)
        balls.push_back(newBall(std::to_string(n), 0.32));
    balls.push_back(newBall("cue", 0.32));
    const auto table = PgTableLayout::defaultTable();
    PgRack::rackEmUp(balls, table);
    // The shot as the cue gives it: along the aim, the ball facing its way.
    const Point3D velocity = PgBreak::shotVelocity(balls);
    balls.back()->velocity(velocity);
    balls.back()->orientation(KrOrientation::create(velocity.normalized(), Point3D(0, 0, 1)));
    auto simulation = krNew<PgSimulation>(balls, table, false);
    simulation->breakSeed_ = seed;
    return simulation;
}

void PgSimulation::tick(double milliseconds)
{
    ++ticks_;
    if (!breakIfDue() && !isAtRest())
        detector_->advanceStateBy(milliseconds);
}

bool PgSimulation::runUntilRest(double milliseconds, std::uint64_t maxTicks)
{
    // As tick, knowing that a ball moves.
    for (std::uint64_t i = 0; i < maxTicks && !isAtRest(); ++i) {
        ++ticks_;
        if (!breakIfDue())
            detector_->advanceStateBy(milliseconds);
    }
    return isAtRest();
}

bool PgSimulation::breakIfDue()
{
    if (!breakSeed_ || !PgBreak::isMomentOfBreak(allBalls_))
        return false;
    PgBreak::momentOfBreak(allBalls_, *breakSeed_);
    breakSeed_.reset();
    // From here on balls collide. Left to the first cushion contact, rack
    // neighbours sent into each other would pass through, and some would
    // stop inside each other.
    detector_->interBallEnabled(true);
    if (observer_.momentOfBreak)
        observer_.momentOfBreak();
    return true;
}

bool PgSimulation::isAtRest() const
{
    return std::none_of(balls_->begin(), balls_->end(), [](const auto& ball) { return ball->hasVelocity(); });
}

// As the game does: the ball leaves the list, and so the physics, and stops.
void PgSimulation::ballInPocket(std::shared_ptr<SgSphere> ball)
{
    std::erase(*balls_, ball);
    ball->velocity(Point3D::zero());
    pocketed_.insert(ball.get());
    if (observer_.ballInPocket)
        observer_.ballInPocket(ball);
}

void PgSimulation::ballToBallCollision(const PgBalls& pair)
{
    if (observer_.ballToBallCollision)
        observer_.ballToBallCollision(pair);
}
