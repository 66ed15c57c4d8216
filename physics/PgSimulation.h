#pragma once

#include "foundation/KrAbstractObject.h"
#include "physics/PgBalls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class PgCollisionDetector;
class PgTableLayout;
class SgSphere;

/// The physics side of the game's turn cycle, without a window: balls on a
/// table advanced tick by tick as the game advances them, pocketed balls
/// taken off the table as the game takes them off, and the break played as
/// the game plays it. The simulator, the soak test and the benchmarks run on
/// it.
///
/// Create it with krNew: it subscribes to its detector's events.
class PgSimulation : public KrAbstractObject {
public:
    /// What a caller may watch; each is optional.
    struct Observer {
        std::function<void(const PgBalls& pair)> ballToBallCollision;
        std::function<void(const std::shared_ptr<SgSphere>& ball)> ballInPocket;
        std::function<void()> momentOfBreak;
    };

    /// The balls, placed and set moving by the caller, on `table`.
    PgSimulation(KrNewKey, const PgBalls& balls, const PgTableLayout& table, bool interBallEnabled);
    void initialize() override;

    /// The opening break on the default table: sixteen balls named "1" to
    /// "15" and "cue", racked, the cue ball driven at ball 15; the rack
    /// scatters with random numbers from `seed` when the cue ball reaches it.
    static std::shared_ptr<PgSimulation> forBreak(std::uint64_t seed);
    /// A new ball of that name and radius, at rest at the origin.
    static std::shared_ptr<SgSphere> newBall(const std::string& name, double radius);

    void observer(Observer observer) { observer_ = std::move(observer); }

    /// One clock tick of `milliseconds`, as the game's tick handles it: when
    /// the break is due, the rack scatters, balls collide from then on, and
    /// nothing else moves in that tick; otherwise the physics advances by the
    /// tick while a ball moves.
    void tick(double milliseconds);
    /// Ticks until no ball moves, or until `maxTicks`; answers whether the
    /// balls came to rest.
    bool runUntilRest(double milliseconds, std::uint64_t maxTicks);
    /// Whether no ball on the table moves.
    bool isAtRest() const;

    /// Every ball, in the order given, pocketed or not.
    const PgBalls& allBalls() const { return allBalls_; }
    /// The balls still on the table: the list the detector shares.
    const std::shared_ptr<PgBalls>& balls() const { return balls_; }
    bool isPocketed(const std::shared_ptr<SgSphere>& ball) const { return pocketed_.contains(ball.get()); }
    const std::shared_ptr<PgCollisionDetector>& detector() const { return detector_; }
    std::uint64_t ticks() const { return ticks_; }
    bool breakPending() const { return breakSeed_.has_value(); }

private:
    /// Plays the moment of the break when it is due; answers whether it did.
    bool breakIfDue();
    void ballInPocket(std::shared_ptr<SgSphere> ball);
    void ballToBallCollision(const PgBalls& pair);

    PgBalls allBalls_;
    std::shared_ptr<PgBalls> balls_;
    std::shared_ptr<PgCollisionDetector> detector_;
    std::set<const SgSphere*> pocketed_;
    std::optional<std::uint64_t> breakSeed_;
    std::uint64_t ticks_ = 0;
    Observer observer_;
};
