#include "rules/PgShotRecorder.h"

#include "physics/PgSimulation.h"
#include "shapes/SgSphere.h"

#include <string>

namespace {

/// Calls `handler` when there is one.
template <typename Handler, typename... Arguments>
void pass(const Handler& handler, const Arguments&... arguments)
{
    if (handler)
        handler(arguments...);
}

} // namespace

PgShotRecorder::PgShotRecorder(PgSimulation& simulation) : simulation_(simulation), previous_(simulation.observer())
{
    simulation_.observer({
        .ballToBallCollision =
            [this](const PgBalls& pair) {
                pass(previous_.ballToBallCollision, pair);
                if (events_.firstContact)
                    return;
                const int a = numberOf(*pair[0]);
                const int b = numberOf(*pair[1]);
                if (a == PgShotEvents::cueBall || b == PgShotEvents::cueBall)
                    events_.firstContact = a == PgShotEvents::cueBall ? b : a;
            },
        .ballInPocket =
            [this](const std::shared_ptr<SgSphere>& ball) {
                const int n = numberOf(*ball);
                if (n == PgShotEvents::cueBall)
                    events_.cueBallPocketed = true;
                else
                    events_.pocketed.push_back(n);
                pass(previous_.ballInPocket, ball);
            },
        .ballToCushion =
            [this](const std::shared_ptr<SgSphere>& ball) {
                pass(previous_.ballToCushion, ball);
                if (events_.firstContact)
                    events_.cushionsAfterContact.insert(numberOf(*ball));
            },
        .momentOfBreak = previous_.momentOfBreak,
    });
}

PgShotRecorder::~PgShotRecorder()
{
    simulation_.observer(previous_);
}

int PgShotRecorder::numberOf(const SgSphere& ball)
{
    const std::string name = ball.name().value_or("cue");
    return name == "cue" ? PgShotEvents::cueBall : std::stoi(name);
}
