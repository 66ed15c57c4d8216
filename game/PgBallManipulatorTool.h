#pragma once

#include "interaction/KrInteractiveTool.h"
#include "math/Point2D.h"
#include "math/Point3D.h"
#include "physics/PgBalls.h"

#include <memory>

class SgShape;

/// The tool that drags a ball across the table: it grabs the ball under the
/// press and keeps the ball's lowest point under the mouse, at the same
/// offset from the pointer as when the drag started, on the plane of the
/// cloth (z = 0). It lives for one drag: the release gives the previous tool
/// back, and it is never restored itself. It makes no undo record. A ball
/// held in the hand does not roll: its velocity is taken away at the grab,
/// at every move and at the release.
///
/// Only the balls it is given are balls to it: other spheres of the room
/// (the lamps' bulbs) stay where they are.
///
/// The tool puts the ball wherever the pointer leads; whether the ball may
/// rest there is for the game to decide when the tool is deactivated, from
/// `ball` and `startPosition`.
class PgBallManipulatorTool : public KrInteractiveTool {
public:
    /// A tool that drags the game's balls, as the list holds them when pressed.
    static std::shared_ptr<PgBallManipulatorTool> create(std::shared_ptr<const PgBalls> balls)
    {
        auto tool = krNew<PgBallManipulatorTool>();
        tool->balls_ = std::move(balls);
        return tool;
    }

    /// The ball being dragged, or none.
    const std::shared_ptr<SgSphere>& ball() const { return ball_; }
    /// The mouse position minus the window position of the ball's lowest
    /// point, taken when the drag started.
    const Point2D& grabOffset() const { return grabOffset_; }
    /// Where the ball was when the drag started.
    const Point3D& startPosition() const { return startPosition_; }

    bool canBeRestored() const override { return false; }
    /// Whether the shape is one of the game's balls.
    bool isBall(const SgShape& shape) const;
    /// True when the picked shapes include a ball.
    bool canAcceptMouseInput(const std::shared_ptr<SgComponentSelectionSet>& set,
                             const platform::MouseEvent& event) override;
    /// Grabs the first picked shape when it is a ball.
    void mouseManipulateStart(const std::shared_ptr<SgComponentSelectionSet>& set,
                              const platform::MouseEvent& event) override;
    /// Moves the ball under the mouse; the ball stays where it is when the
    /// line of sight does not meet the cloth's plane.
    void mouseManipulate(const platform::MouseEvent& event) override;
    /// Gives the previous tool back.
    void mouseManipulateStop(const std::shared_ptr<SgComponentSelectionSet>& set,
                             const platform::MouseEvent& event) override;

private:
    std::shared_ptr<const PgBalls> balls_;
    std::shared_ptr<SgSphere> ball_;
    Point2D grabOffset_;
    Point3D startPosition_;
};
