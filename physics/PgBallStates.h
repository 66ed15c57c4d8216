#pragma once

#include "math/Point3D.h"
#include "physics/PgBalls.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KrTransform;
class KrVector;
class SgSphere;

/// The balls of the shared list as plain values, for the detector's inner
/// loops: each ball's position and velocity as its node holds them. The
/// detector changes a ball through its node and its copy at once, so the
/// nodes remain what the game reads and may change; `read` takes the nodes'
/// values again after anyone else may have changed them.
///
/// A ball counts as turned when its motion changed otherwise than by rolling
/// on (moving along its velocity, slowing down, stopping): when someone set it
/// going or moved it, or the detector bounced it or made it collide. The pair
/// search keeps what it knows of a pair until one of its balls turns.
class PgBallStates {
public:
    struct Ball {
        SgSphere* node = nullptr;
        /// The node's transform and velocity, and their change counts when
        /// the copies below were taken.
        KrTransform* transform = nullptr;
        KrVector* velocityVector = nullptr;
        std::uint64_t transformChanges = 0;
        std::uint64_t velocityChanges = 0;
        Point3D position;
        Point3D velocity;
        /// The velocity's unit direction, or zero.
        Point3D direction;
        double speed = 0;

        bool isMoving() const { return speed > 0; }
    };

    /// Takes the values of the list's balls. A ball whose position or
    /// velocity is not its copy's has turned; when the list is not the one
    /// read last, everything is new.
    void read(const PgBalls& list);
    std::size_t size() const { return balls_.size(); }
    const Ball& operator[](std::size_t i) const { return balls_[i]; }

    /// Moves ball i to `position`.
    void position(std::size_t i, const Point3D& position);
    /// Gives ball i `velocity`, along its course (slower, or stopped).
    void slowTo(std::size_t i, const Point3D& velocity);

    /// Whether the list changed since the last forgetChanges: nothing known
    /// of any pair still holds.
    bool listChanged() const { return listChanged_; }
    /// The balls that turned since the last forgetChanges.
    const std::vector<std::size_t>& turned() const { return turned_; }
    void forgetChanges();

private:
    /// Takes the node's values into `ball`, which has been `i`.
    void take(std::size_t i, Ball& ball);

    std::vector<Ball> balls_;
    bool listChanged_ = true;
    std::vector<std::size_t> turned_;
    std::vector<bool> isTurned_;
};
