#include "tools/SimCommand.h"

#include "foundation/KrError.h"
#include "foundation/KrMillisecondClock.h"
#include "physics/PgCollisionDetector.h"
#include "physics/PgScenario.h"
#include "physics/PgSimulation.h"
#include "shapes/SgSphere.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* usage = "usage: rackmoor-tool sim SCENARIO.json [--tick MS]\n"
                              "       rackmoor-tool sim --break [--seed N] [--tick MS]\n"
                              "       rackmoor-tool sim --breaks N [--seed S] [--tick MS]\n";

/// The most breaks one run plays.
constexpr std::uint64_t maxBreaks = 1'000'000;
/// How far two resting balls may lie inside their contact distance before a
/// break counts as ending with balls inside each other.
constexpr double overlapTolerance = 1e-6;

/// What the command line asks for.
struct SimOptions {
    std::optional<std::string> scenarioFile;
    bool breakShot = false;
    std::optional<std::uint64_t> breaks;
    std::optional<std::uint64_t> seed;
    std::optional<double> tickMilliseconds;
};

std::optional<double> parseTick(const std::string& text)
{
    const auto tick = numberIn<double>(text);
    if (!tick || !std::isfinite(*tick) || *tick < PgScenario::minTickMilliseconds ||
        *tick > PgScenario::maxTickMilliseconds)
        return std::nullopt;
    return tick;
}

/// The options, or none after telling what is wrong.
std::optional<SimOptions> parseArguments(const ToolArguments& arguments)
{
    SimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--break") {
            options.breakShot = true;
        } else if (argument == "--breaks" && hasValue) {
            options.breaks = numberIn<std::uint64_t>(arguments[++i]);
            if (!options.breaks || *options.breaks < 1 || *options.breaks > maxBreaks) {
                std::cerr << "rackmoor-tool sim: --breaks needs a whole number from 1 to " << maxBreaks << "\n";
                return std::nullopt;
            }
        } else if (argument == "--seed" && hasValue) {
            if (!(options.seed = numberIn<std::uint64_t>(arguments[++i]))) {
                std::cerr << "rackmoor-tool sim: --seed needs a whole number from 0 to 2^64 - 1\n";
                return std::nullopt;
            }
        } else if (argument == "--tick" && hasValue) {
            if (!(options.tickMilliseconds = parseTick(arguments[++i]))) {
                std::cerr << "rackmoor-tool sim: --tick needs milliseconds from " << PgScenario::minTickMilliseconds
                          << " to " << PgScenario::maxTickMilliseconds << "\n";
                return std::nullopt;
            }
        } else if (argument.starts_with("-") || options.scenarioFile) {
            std::cerr << usage;
            return std::nullopt;
        } else {
            options.scenarioFile = argument;
        }
    }
    const int runs = options.breakShot + options.breaks.has_value() + options.scenarioFile.has_value();
    if (runs != 1 || (options.seed && options.scenarioFile)) {
        std::cerr << usage;
        return std::nullopt;
    }
    if (options.breaks && options.seed.value_or(1) > std::numeric_limits<std::uint64_t>::max() - (*options.breaks - 1)) {
        std::cerr << "rackmoor-tool sim: the seeds of the breaks run past 2^64 - 1\n";
        return std::nullopt;
    }
    return options;
}

Json coordinates(const Point3D& p)
{
    return Json::array({p.x(), p.y(), p.z()});
}

std::string nameOf(const SgSphere& ball)
{
    return ball.name().value_or("");
}

/// Writes each event as it happens, then the final state, one JSON object a line.
class EventPrinter {
public:
    /// Watches the simulation; `breakSeed` is the seed of a break, which the break's line names.
    EventPrinter(std::shared_ptr<PgSimulation> simulation, std::optional<std::uint64_t> breakSeed)
        : simulation_(std::move(simulation))
    {
        simulation_->observer({
            .ballToBallCollision =
                [this](const PgBalls& pair) {
                    print({{"event", "collision"},
                           {"time", collisionTime()},
                           {"balls", Json::array({nameOf(*pair[0]), nameOf(*pair[1])})}});
                },
            .ballInPocket =
                [this](const std::shared_ptr<SgSphere>& ball) {
                    print({{"event", "pocket"}, {"time", collisionTime()}, {"ball", nameOf(*ball)}});
                },
            .ballToCushion = {},
            .momentOfBreak =
                [this, breakSeed] {
                    print({{"event", "break"},
                           {"time", simulation_->detector()->currentTime()},
                           {"seed", breakSeed.value_or(0)}});
                },
        });
    }
    // The simulation calls back into this printer.
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    void printFinal() const
    {
        Json balls = Json::array();
        for (const auto& ball : simulation_->allBalls()) {
            balls.push_back({{"name", nameOf(*ball)},
                             {"position", coordinates(ball->position())},
                             {"velocity", coordinates(ball->velocity())},
                             {"pocketed", simulation_->isPocketed(ball)}});
        }
        const auto& detector = simulation_->detector();
        print({{"event", "final"},
               {"time", detector->currentTime()},
               {"atRest", simulation_->isAtRest()},
               {"ticks", simulation_->ticks()},
               {"collisions", detector->ballCollisionCount()},
               {"cushionContacts", detector->bumperCollisionCount()},
               {"balls", balls}});
    }

private:
    // Events are announced while the contact is resolved, before the
    // detector's time moves on to it.
    double collisionTime() const { return simulation_->detector()->nextCollisionTime().value_or(0); }

    static void print(const Json& line) { std::cout << line.dump() << '\n'; }

    std::shared_ptr<PgSimulation> simulation_;
};

std::shared_ptr<PgSimulation> simulationOf(const PgScenario& scenario)
{
    PgBalls balls;
    for (const auto& described : scenario.balls) {
        auto ball = PgSimulation::newBall(described.name, scenario.ballRadius);
        ball->position(described.position);
        ball->velocity(described.velocity);
        balls.push_back(std::move(ball));
    }
    return krNew<PgSimulation>(balls, scenario.table, scenario.interBallEnabled);
}

/// Ticks until the balls rest, or for the duration when there is one; a run
/// that has not come to rest after an hour of ticks ends there.
void run(PgSimulation& simulation, double tickMilliseconds, std::optional<double> duration)
{
    const double limit = duration.value_or(PgScenario::maxDuration) * 1000;
    while (!simulation.isAtRest() && static_cast<double>(simulation.ticks()) * tickMilliseconds < limit)
        simulation.tick(tickMilliseconds);
}

/// The smallest distance between the centres of two balls on the table, in
/// its plane, or none with fewer than two.
std::optional<double> smallestDistance(const PgBalls& balls)
{
    std::optional<double> smallest;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            const Point3D apart = balls[i]->position() - balls[j]->position();
            const double distance = std::hypot(apart.x(), apart.y());
            smallest = std::min(smallest.value_or(distance), distance);
        }
    }
    return smallest;
}

Json numberOrNull(std::optional<double> value)
{
    return value ? Json(*value) : Json(nullptr);
}

/// Plays `count` breaks from `firstSeed` on, a summary line each, then the totals.
void runBreaks(std::uint64_t count, std::uint64_t firstSeed, double tickMilliseconds)
{
    std::uint64_t atRest = 0;
    std::uint64_t collisions = 0;
    std::uint64_t cushionContacts = 0;
    std::uint64_t pocketed = 0;
    std::uint64_t overlapping = 0;
    std::optional<double> smallestOverall;
    std::chrono::steady_clock::duration playing{};
    for (std::uint64_t seed = firstSeed; seed - firstSeed < count; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        const auto simulation = PgSimulation::forBreak(seed);
        run(*simulation, tickMilliseconds, std::nullopt);
        playing += std::chrono::steady_clock::now() - start;

        const auto& detector = *simulation->detector();
        Json pocketedNames = Json::array();
        for (const auto& ball : simulation->allBalls()) {
            if (simulation->isPocketed(ball))
                pocketedNames.push_back(nameOf(*ball));
        }
        const auto smallest = smallestDistance(*simulation->balls());
        const double contactDistance = 2 * simulation->allBalls().front()->radius();
        atRest += simulation->isAtRest();
        collisions += detector.ballCollisionCount();
        cushionContacts += detector.bumperCollisionCount();
        pocketed += pocketedNames.size();
        overlapping += smallest && *smallest < contactDistance - overlapTolerance;
        if (smallest)
            smallestOverall = std::min(smallestOverall.value_or(*smallest), *smallest);
        std::cout << Json{{"event", "summary"},
                          {"seed", seed},
                          {"timeToRest", detector.currentTime()},
                          {"atRest", simulation->isAtRest()},
                          {"collisions", detector.ballCollisionCount()},
                          {"cushionContacts", detector.bumperCollisionCount()},
                          {"pocketed", pocketedNames},
                          {"smallestDistance", numberOrNull(smallest)}}
                         .dump()
                  << '\n';
    }
    const double millisecondsPerBreak =
        std::chrono::duration<double, std::milli>(playing).count() / static_cast<double>(count);
    std::cout << Json{{"event", "totals"},
                      {"breaks", count},
                      {"seeds", Json::array({firstSeed, firstSeed + (count - 1)})},
                      {"tickMilliseconds", tickMilliseconds},
                      {"atRest", atRest},
                      {"collisions", collisions},
                      {"cushionContacts", cushionContacts},
                      {"pocketed", pocketed},
                      {"smallestDistance", numberOrNull(smallestOverall)},
                      {"overlapping", overlapping},
                      {"wallClockPerBreakMs", millisecondsPerBreak}}
                     .dump()
              << '\n';
}

} // namespace

int runSimCommand(const ToolArguments& arguments)
{
    const auto options = parseArguments(arguments);
    if (!options)
        return toolRefused;

    if (options->breaks) {
        runBreaks(*options->breaks, options->seed.value_or(1), options->tickMilliseconds.value_or(1));
        return toolSucceeded;
    }

    if (options->breakShot) {
        const std::uint64_t seed = options->seed.value_or(static_cast<std::uint64_t>(KrMillisecondClock::now()));
        const auto simulation = PgSimulation::forBreak(seed);
        const EventPrinter printer(simulation, seed);
        run(*simulation, options->tickMilliseconds.value_or(1), std::nullopt);
        printer.printFinal();
        return toolSucceeded;
    }

    PgScenario scenario;
    try {
        scenario = PgScenario::readFile(*options->scenarioFile);
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool sim: " << error.what() << "\n";
        return toolRefused;
    }
    const auto simulation = simulationOf(scenario);
    const EventPrinter printer(simulation, std::nullopt);
    run(*simulation, options->tickMilliseconds.value_or(scenario.tickMilliseconds), scenario.duration);
    printer.printFinal();
    return toolSucceeded;
}
