#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <cstdint>
#include <memory>
#include <string_view>

class KrClock;
class SgSceneGraphNode;

/// Carries one node along a straight line on the ticks of a clock, 0.03
/// seconds of motion per tick whatever time has passed, so a move takes a
/// fixed number of ticks. Announces "modifiedTarget" after every step and
/// "moveComplete" once on arrival, then lets go of the clock.
///
/// The clock does not keep the mover alive: whoever starts a move keeps it.
class SgNodeMover : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view modifiedTargetEvent = "modifiedTarget";
    static constexpr std::string_view moveCompleteEvent = "moveComplete";

    /// Seconds of motion per tick.
    static constexpr double secondsPerStep = 30 / 1000.0;

    const std::shared_ptr<SgSceneGraphNode>& targetNode() const { return targetNode_; }
    void targetNode(std::shared_ptr<SgSceneGraphNode> node) { targetNode_ = std::move(node); }
    const std::shared_ptr<KrClock>& clock() const { return clock_; }
    /// Listens to `clock`'s ticks instead of the previous clock's; null lets go.
    void clock(std::shared_ptr<KrClock> clock);
    double distance() const { return distance_; }

    /// Starts moving the target to `destination` at `speed` units per second.
    /// A move of length zero lets go of the clock at once and announces nothing.
    void moveTargetToAtSpeed(const Point3D& destination, double speed);
    /// One step of the move.
    void clockTick(std::int64_t time);

private:
    std::shared_ptr<SgSceneGraphNode> targetNode_;
    double distance_ = 0;
    std::shared_ptr<KrClock> clock_;
    Point3D startPosition_;
};
