// The pool game's turn cycle: what each tick of the animation clock does,
// from the stroke through the rolling balls to the cue's return.

#include "game/KrPoolGame.h"

#include "animation/KrClock.h"
#include "foundation/KrMillisecondClock.h"
#include "interaction/KrKeyActionMapChain.h"
#include "game/KrRulesMatch.h"
#include "game/PgBallManipulatorTool.h"
#include "interaction/KrToolManager.h"
#include "physics/PgSimulation.h"
#include "shapes/SgCylinder.h"
#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "sound/KrDirectSound.h"
#include "view/KrOpenglPresenter.h"
#include "view/SgCamera.h"

#include <algorithm>

namespace {
constexpr Point3D upward(0, 0, 1);
/// How long the camera stops following after a ball drops, in milliseconds.
constexpr std::int64_t pocketPauseMilliseconds = 1500;
/// The cue ball's spot when it comes back after being pocketed.
constexpr Point3D cueBallSpot(0, 8.5, 0);
}

void KrPoolGame::activateClock()
{
    keyMapChain_->disable();
    clock_->activate();
}

void KrPoolGame::deactivateClock()
{
    clock_->deactivate();
    keyMapChain_->enable();
}

void KrPoolGame::stopClock()
{
    clock_->stop();
}

bool KrPoolGame::anyBallsInMotion() const
{
    return std::any_of(balls_->begin(), balls_->end(), [](const auto& ball) { return ball->hasVelocity(); });
}

bool KrPoolGame::anyObjectsInMotion() const
{
    return anyBallsInMotion() || camera()->hasVelocity() || cue_->hasVelocity();
}

void KrPoolGame::clockTick(std::int64_t now)
{
    if (!lastTickTime_) {
        lastTickTime_ = now;
        refreshView();
        return;
    }
    const auto dt = now - *lastTickTime_;
    lastTickTime_ = now;
    camera()->makeContextCurrent();
    if (isComputerTurnUnderWay())
        computerTick(now);
    // The physics' part of the tick: the break, or an interval while a ball
    // moves; with rules, millisecond steps.
    const auto step = rules_ ? rulesPhysicsTick(dt) : simulation_->tick(static_cast<double>(dt));
    if (step == PgSimulation::Step::brokeRack) {
        breakStrokePending_ = false;
        return;
    }
    if (lastPocketTime_ && now - *lastPocketTime_ > pocketPauseMilliseconds)
        lastPocketTime_.reset();
    const bool atRest = step == PgSimulation::Step::atRest;
    if (!breakStrokePending_ && breakInProgress_ && atRest) {
        breakInProgress_ = false;
        adjustBallQuality();
    }
    const bool shotEnded = rules_ ? rules_->isShotUnderWay() && atRest : !breakInProgress_ && ballsWereMoving_ && atRest;
    if (shotEnded) {
        if (rules_)
            rulesShotEnded();
        else
            simulation_->returnCueBall(cueBallSpot);
        watchedBall_.reset();
        lastTickTime_.reset();
        ballsWereMoving_ = false;
        setBallToWatch();
        if (!isRackOver())
            showCue();
        if (isCueSelected())
            alignCameraWithCueAnimated();
        if (rules_)
            nextRulesTurn();
        return;
    }
    ballsWereMoving_ = !atRest;
    // As the tick found things, before this tick's interval.
    if (atRest && !camera()->hasVelocity() && !cue_->hasVelocity() && clock_->isActive() && !isComputerTurnUnderWay()) {
        watchedBall_.reset();
        lastTickTime_.reset();
        breakInProgress_ = false;
        setBallToWatch();
        if (!isRackOver())
            showCue();
        deactivateClock();
        refreshView();
        return;
    }
    setBallToWatch();
    refreshView();
}

void KrPoolGame::refreshView()
{
    if (refreshHeld_)
        return;
    if (!breakInProgress_)
        adjustBallQuality();
    const bool dragging = std::dynamic_pointer_cast<PgBallManipulatorTool>(toolMgr()->currentTool()) != nullptr;
    if (clock_->isActive() && !breakInProgress_ && !lastPocketTime_ && watchedBall_ && !overheadView_ && !dragging)
        camera()->lookAtUp(watchedBall_->position(), upward);
    KrAbstractGameShell::refreshView();
}

void KrPoolGame::setBallToWatch()
{
    if (watchedBall_ && watchedBall_->hasVelocity())
        return;
    const auto moving = std::find_if(balls_->begin(), balls_->end(),
                                     [this](const auto& ball) { return ball != cueBall_ && ball->hasVelocity(); });
    if (moving != balls_->end())
        watchedBall_ = *moving;
    else if (std::find(balls_->begin(), balls_->end(), cueBall_) != balls_->end())
        watchedBall_ = cueBall_;
}

void KrPoolGame::ballToBallCollisionHandler(const PgBalls& pair)
{
    if (watchedBall_ && watchedBall_ != cueBall_)
        return;
    PgBalls others = pair;
    std::erase(others, cueBall_);
    if (!others.empty())
        watchedBall_ = others.front();
}

// A dropped ball leaves the table; the simulation has already taken it off
// the list and stopped it when the drop was its own.
void KrPoolGame::ballInPocket(const std::shared_ptr<SgSphere>& ball)
{
    if (ball != cueBall_)
        ballGroup_->removeChild(ball);
    std::erase(*balls_, ball);
    ball->velocity(Point3D::zero());
    lastPocketTime_ = KrMillisecondClock::now();
    refreshView();
    KrDirectSound::playSoundNamed("pocket.wav");
}
