#pragma once

#include "physics/PgBalls.h"
#include "physics/PgCollisionDetector.h"
#include "shapes/SgSphere.h"

#include <cstdint>

/// The most collisions between balls that can follow from the balls' present
/// motion, however they lie and however long they roll: 2E / 0.2² + M, with
/// E the sum of the squared speeds and M the number of moving balls.
///
/// The exchange along the line of centres keeps E, and so does the re-contact.
/// The loss then takes s² − (s − 0.2)² = 0.4s − 0.04 ≥ 0.2² off E for each
/// ball left at a speed s ≥ 0.2, and stops a ball left slower. So a collision
/// either lowers E by 0.2² or more, setting at most one resting ball moving,
/// or stops both its balls, lowering M by one at least (of two approaching
/// balls, one moved). Cushions, pockets and rolling never raise E or M.
inline std::uint64_t mostBallCollisions(const PgBalls& balls)
{
    const double leastEnergyLoss = PgCollisionDetector::ballCollisionLoss * PgCollisionDetector::ballCollisionLoss;
    double energy = 0;
    std::uint64_t moving = 0;
    for (const auto& ball : balls) {
        energy += ball->speed() * ball->speed();
        moving += ball->hasVelocity();
    }
    return 2 * static_cast<std::uint64_t>(energy / leastEnergyLoss) + moving;
}
