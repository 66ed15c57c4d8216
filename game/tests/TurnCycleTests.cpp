// The game's tick and the headless simulator share one turn cycle: a seeded
// break played in the window, tick by tick, is the simulator's break.

#include "foundation/KrAbstractObject.h"
#include "physics/PgCollisionDetector.h"
#include "shapes/SgSphere.h"
#include "testing/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The game's collisions and pocketings, naming balls as the simulator does
/// ("1" to "15", "cue").
class ShotEvents : public KrAbstractObject {
public:
    // Holds its own copy of the list, since nameOf turns a ball's place in it into a name.
    explicit ShotEvents(PgBalls balls) : balls_(std::move(balls)) {}

    void collision(const PgBalls& pair) { events.push_back("collision " + nameOf(pair[0]) + " " + nameOf(pair[1])); }
    void pocket(std::shared_ptr<SgSphere> ball) { events.push_back("pocket " + nameOf(ball)); }
    std::string nameOf(const std::shared_ptr<SgSphere>& ball) const
    {
        // Balls are matched by identity. The last place is the cue ball and the others count from
        // one: of 16 balls, place 0 is "1", place 14 is "15" and place 15 is "cue".
        const auto place = static_cast<std::size_t>(std::find(balls_.begin(), balls_.end(), ball) - balls_.begin());
        return place + 1 == balls_.size() ? "cue" : std::to_string(place + 1);
    }

    std::vector<std::string> events;

private:
    PgBalls balls_;
};

TEST(TurnCycle, TheGamesSeededBreakIsTheSimulatorsAtOneMillisecondTicks)
{
    for (const std::uint64_t seed : {3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seed 3 reads seed-3-tick-1.jsonl, one JSON object per line.
        std::ifstream recorded(std::filesystem::path(RACKMOOR_RECORDED_BREAKS) /
                               ("seed-" + std::to_string(seed) + "-tick-1.jsonl"));
        ASSERT_TRUE(recorded) << "no recorded break for seed " << seed;
        std::vector<std::string> expectedEvents;
        // Stays null when the recording has no "final" line; its ball count is then 0 and the size
        // assertion below fails before any position is read.
        nlohmann::json final;
        for (std::string line; std::getline(recorded, line);) {
            const auto event = nlohmann::json::parse(line);
            // Events of other kinds are skipped. Collisions and pocketings share one list, so
            // their order relative to each other is compared too.
            if (event["event"] == "collision")
                expectedEvents.push_back("collision " + event["balls"][0].get<std::string>() + " " +
                                         event["balls"][1].get<std::string>());
            else if (event["event"] == "pocket")
                expectedEvents.push_back("pocket " + event["ball"].get<std::string>());
            else if (event["event"] == "final")
                final = event;
        }

        GameHarness harness(seed);
        KrPoolGame& game = harness.game();
        // Ten thousand ticks draw ten thousand frames: small ones.
        harness.resizeView(120, 90);
        // A copy, so the places used for naming and for the final positions stay the same
        // throughout the break.
        const PgBalls balls = *game.balls();
        const auto events = std::make_shared<ShotEvents>(balls);
        // Both subscriptions come before the first tick below, so nothing that happens during
        // those ticks is missed.
        game.collisionDetector()->whenSendTo(PgCollisionDetector::ballToBallCollisionEvent, &ShotEvents::collision, events);
        game.collisionDetector()->whenSendTo(PgCollisionDetector::ballInPocketEvent, &ShotEvents::pocket, events);
        // The break must have ended before anything is compared, as the recorded positions are the
        // final ones.
        ASSERT_TRUE(harness.tickWhile([&] { return game.breakInProgress(); }, 100'000, 1));

        EXPECT_EQ(events->events, expectedEvents);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the same place.
        ASSERT_EQ(final["balls"].size(), balls.size());
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const auto& position = final["balls"][i]["position"];
            // Balls are paired by place alone; the recorded name only labels a failure.
            SCOPED_TRACE("ball " + final["balls"][i]["name"].get<std::string>());
            EXPECT_NEAR(balls[i]->position().x(), position[0].get<double>(), 1e-9);
            EXPECT_NEAR(balls[i]->position().y(), position[1].get<double>(), 1e-9);
            EXPECT_NEAR(balls[i]->position().z(), position[2].get<double>(), 1e-9);
        }
    }
}

} // namespace
