#include "animation/SgNodeMover.h"

#include "animation/KrClock.h"
#include "scene/SgSceneGraphNode.h"

void SgNodeMover::clock(std::shared_ptr<KrClock> clock)
{
    if (clock_)
        clock_->removeEventsTriggeredFor(shared_from_this());
    clock_ = std::move(clock);
    if (clock_)
        clock_->whenSendTo(KrClock::tickEvent, &SgNodeMover::clockTick, self<SgNodeMover>());
}

void SgNodeMover::moveTargetToAtSpeed(const Point3D& destination, double speed)
{
    const Point3D offset = destination - targetNode_->position();
    distance_ = offset.r();
    if (distance_ == 0)
        clock(nullptr);
    startPosition_ = targetNode_->position();
    targetNode_->velocity(offset.normalized() * speed);
}

void SgNodeMover::clockTick(std::int64_t)
{
    const auto self = shared_from_this();  // a handler may drop the last other reference
    Point3D next = targetNode_->position() + targetNode_->velocity() * secondsPerStep;
    if ((next - startPosition_).r() > distance_) {
        next = startPosition_ + targetNode_->velocityDirection() * distance_;
        targetNode_->position(next);
        targetNode_->velocity(Point3D());
        trigger(modifiedTargetEvent);
        trigger(moveCompleteEvent);
        clock(nullptr);
        return;
    }
    targetNode_->position(next);
    trigger(modifiedTargetEvent);
}
