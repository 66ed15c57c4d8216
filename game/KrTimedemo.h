#pragma once

#include "foundation/KrAbstractObject.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class KrPoolGame;

/// The timed demo: the game's time moves a fixed 16 ms per tick whatever the
/// wall clock says, every tick draws a frame as fast as the driver can, and
/// when everything rests it writes the last frame (when asked), prints
/// "frames N seconds S frames/s F" and ends the event loop.
///
/// Made before the game starts, so that the game's time is its time from the
/// first tick; create it with krNew.
class KrTimedemo : public KrAbstractObject {
public:
    static constexpr std::int64_t millisecondsPerFrame = 16;

    KrTimedemo(KrNewKey, std::optional<std::string> screenshot);
    ~KrTimedemo() override;

    /// Follows `game`'s clock from now on.
    void follow(const std::shared_ptr<KrPoolGame>& game);
    /// After each tick of the game's clock.
    void afterTick();

    std::uint64_t frames() const { return frames_; }

private:
    void finish();

    std::optional<std::string> screenshot_;
    std::weak_ptr<KrPoolGame> game_;
    std::int64_t gameTime_ = 0;
    std::uint64_t frames_ = 0;
    std::chrono::steady_clock::time_point start_;
    bool finished_ = false;
};
