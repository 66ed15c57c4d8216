#include "game/PgBallManipulatorTool.h"

#include "interaction/SgComponentSelectionSet.h"
#include "math/KrLineSegment.h"
#include "math/KrPlane.h"
#include "shapes/SgSphere.h"
#include "view/KrOpenglPresenter.h"
#include "view/SgCamera.h"

#include <algorithm>

bool PgBallManipulatorTool::isBall(const SgShape& shape) const
{
    return balls_ && std::any_of(balls_->begin(), balls_->end(), [&](const auto& ball) { return ball.get() == &shape; });
}

bool PgBallManipulatorTool::canAcceptMouseInput(const std::shared_ptr<SgComponentSelectionSet>& set,
                                                const platform::MouseEvent&)
{
    const auto shapes = set->shapes();
    return std::any_of(shapes.begin(), shapes.end(), [this](const auto& shape) { return isBall(*shape); });
}

void PgBallManipulatorTool::mouseManipulateStart(const std::shared_ptr<SgComponentSelectionSet>& set,
                                                 const platform::MouseEvent& event)
{
    const auto shapes = set->shapes();
    if (shapes.empty())
        return;
    ball_ = isBall(*shapes.front()) ? std::static_pointer_cast<SgSphere>(shapes.front()) : nullptr;
    if (!ball_)
        return;
    startPosition_ = ball_->position();
    // A ball held in the hand does not roll.
    ball_->velocity(Point3D::zero());
    const Point2D lowestPoint =
        presenter()->mapWorldToMsWindow(ball_->position() - Point3D(0, 0, ball_->radius()));
    grabOffset_ = {event.x - lowestPoint.x, event.y - lowestPoint.y};
}

void PgBallManipulatorTool::mouseManipulate(const platform::MouseEvent& event)
{
    if (!ball_)
        return;
    const auto presenter = this->presenter();
    const Point3D farPoint = presenter->mapWindowToWorld({event.x - grabOffset_.x, event.y - grabOffset_.y});
    const auto cloth = KrPlane::create();
    cloth->normal(Point3D(0, 0, 1)).offset(0);
    const Point3D eye = presenter->camera()->position();
    const auto sight = KrLineSegment::create(eye, farPoint);
    // The line of sight runs from the eye forward; the line behind the eye is
    // not pointed at.
    const auto p = cloth->pointOfIntersectionWith(*sight);
    ball_->velocity(Point3D::zero());
    if (p && (*p - eye).dotProduct(farPoint - eye) > 0) {
        ball_->position(Point3D(p->x(), p->y(), ball_->position().z()));
        notifyDependentsOfChange();
    }
}

void PgBallManipulatorTool::mouseManipulateStop(const std::shared_ptr<SgComponentSelectionSet>& set,
                                                const platform::MouseEvent& event)
{
    KrInteractiveTool::mouseManipulateStop(set, event);
    if (ball_)
        ball_->velocity(Point3D::zero());
    restorePreviousTool();
}
