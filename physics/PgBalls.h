#pragma once

#include <memory>
#include <vector>

class SgSphere;

/// The game's ordered list of balls: object balls 1 to 15, then the cue ball.
/// The game, the collision detector and the ball detector share one list
/// object, so a ball the game takes off the table leaves the physics too.
using PgBalls = std::vector<std::shared_ptr<SgSphere>>;
