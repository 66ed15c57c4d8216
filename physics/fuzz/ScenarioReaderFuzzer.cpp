// Fuzz target for the simulator's scenario reader: any input is either
// refused with a KrError or read into a scenario within the reader's limits,
// whose first ticks the physics then runs without producing a coordinate
// that is not a finite number.

#include "foundation/KrError.h"
#include "physics/PgScenario.h"
#include "physics/PgSimulation.h"
#include "shapes/SgSphere.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool finite(const Point3D& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PgScenario scenario;
    try {
        scenario = PgScenario::fromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const KrError&) {
        return 0;
    }
    if (scenario.balls.empty() || scenario.balls.size() > PgScenario::maxBalls ||
        !(scenario.ballRadius > 0 && scenario.ballRadius <= PgScenario::maxRadius) ||
        !(scenario.tickMilliseconds >= PgScenario::minTickMilliseconds &&
          scenario.tickMilliseconds <= PgScenario::maxTickMilliseconds))
        std::abort();

    PgBalls balls;
    for (const auto& described : scenario.balls) {
        if (!finite(described.position) || !finite(described.velocity) ||
            described.velocity.r() > PgScenario::maxSpeed)
            std::abort();
        auto ball = PgSimulation::newBall(described.name, scenario.ballRadius);
        ball->position(described.position);
        ball->velocity(described.velocity);
        balls.push_back(std::move(ball));
    }
    const auto simulation = krNew<PgSimulation>(balls, scenario.table, scenario.interBallEnabled);
    for (int tick = 0; tick < 50 && !simulation->isAtRest(); ++tick) {
        simulation->tick(scenario.tickMilliseconds);
        for (const auto& ball : simulation->allBalls()) {
            if (!finite(ball->position()) || !finite(ball->velocity()))
                std::abort();
        }
    }
    return 0;
}
