// The pool game's turn cycle: what each tick of the animation clock does,
// from the stroke through the rolling balls to the cue's return.

#include "game/KrPoolGame.h"

#include "animation/KrClock.h"
#include "foundation/KrMillisecondClock.h"
#include "interaction/KrKeyActionMapChain.h"
#include "game/PgBallManipulatorTool.h"
#include "interaction/KrToolManager.h"
#include "physics/PgBreak.h"
#include "physics/PgCollisionDetector.h"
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
    if (breakStrokePending_ && PgBreak::isMomentOfBreak(*balls_)) {
        momentOfBreak();
        return;
    }
    if (lastPocketTime_ && now - *lastPocketTime_ > pocketPauseMilliseconds)
        lastPocketTime_.reset();
    const bool atRest = !anyBallsInMotion();
    if (!breakStrokePending_ && breakInProgress_ && atRest) {
        breakInProgress_ = false;
        adjustBallQuality();
    }
    if (!breakInProgress_ && ballsWereMoving_ && atRest) {
        if (std::find(balls_->begin(), balls_->end(), cueBall_) == balls_->end()) {
            balls_->push_back(cueBall_);
            positionCueBallOnTable();
        }
        watchedBall_.reset();
        lastTickTime_.reset();
        ballsWereMoving_ = false;
        setBallToWatch();
        showCue();
        if (isCueSelected())
            alignCameraWithCueAnimated();
        return;
    }
    ballsWereMoving_ = !atRest;
    if (!anyObjectsInMotion() && clock_->isActive()) {
        watchedBall_.reset();
        lastTickTime_.reset();
        breakInProgress_ = false;
        setBallToWatch();
        showCue();
        deactivateClock();
        refreshView();
        return;
    }
    if (!atRest)
        collisionDetector_->advanceStateBy(static_cast<double>(dt));
    setBallToWatch();
    refreshView();
}

void KrPoolGame::refreshView()
{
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
