#pragma once

#include "foundation/KrAbstractObject.h"

#include <array>
#include <memory>

class PgCollisionDetector;
class SgCylinder;
class SgDefaultWorld;
class SgLine;
class SgSphere;

/// The aiming lines shown with the cue: the cue ball's path to the cushion
/// (red), the path of the point of the cue ball that touches the first ball
/// in the way (green), and that ball's path after the impact (yellow). The
/// lines are unlit children of the world while shown, so their end points
/// are world coordinates; the predictions are the collision detector's.
class PgLaserGuide : public KrAbstractObject {
public:
    explicit PgLaserGuide(KrNewKey) {}
    static std::shared_ptr<PgLaserGuide> create() { return krNew<PgLaserGuide>(); }
    /// Makes the three lines, each from the origin to the origin.
    void initialize() override;

    const std::shared_ptr<PgCollisionDetector>& engine() const { return engine_; }
    void engine(std::shared_ptr<PgCollisionDetector> detector) { engine_ = std::move(detector); }
    const std::shared_ptr<SgCylinder>& cue() const { return cue_; }
    void cue(std::shared_ptr<SgCylinder> cue) { cue_ = std::move(cue); }
    const std::shared_ptr<SgSphere>& cueBall() const { return cueBall_; }
    void cueBall(std::shared_ptr<SgSphere> ball) { cueBall_ = std::move(ball); }

    const std::shared_ptr<SgLine>& aimLine() const { return aimLine_; }
    const std::shared_ptr<SgLine>& contactLine() const { return contactLine_; }
    const std::shared_ptr<SgLine>& objectBallLine() const { return objectBallLine_; }
    /// The aim, contact and object-ball lines, in that order.
    std::array<std::shared_ptr<SgLine>, 3> lines() const { return {aimLine_, contactLine_, objectBallLine_}; }

    void addToScene(SgDefaultWorld& world);
    void removeFromScene(SgDefaultWorld& world);
    /// Recomputes the lines from the cue's direction in the table's plane and
    /// the balls' positions. Probes the cue ball's velocity, so it is asked
    /// only while nothing moves.
    void setLines();

private:
    std::shared_ptr<PgCollisionDetector> engine_;
    std::shared_ptr<SgCylinder> cue_;
    std::shared_ptr<SgSphere> cueBall_;
    std::shared_ptr<SgLine> aimLine_;
    std::shared_ptr<SgLine> contactLine_;
    std::shared_ptr<SgLine> objectBallLine_;
};
