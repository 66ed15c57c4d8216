#pragma once

#include <memory>
#include <string>

class KrTextureImage;

/// The pictures on the balls and the cue: "1.bmp" … "15.bmp" (64 × 32) laid
/// out for a sphere's texture coordinates, s once round the pole axis and t
/// from the bottom pole to the top, and "cue.bmp" (64 × 256) for the cue's
/// cone, s round it and t from the butt to the tip.
class BallBitmaps {
public:
    static constexpr int ballCount = 15;

    /// Balls 1 to 8 are solid colours; 9 to 15 white with a broad stripe of
    /// the colour of the ball eight below. Each shows its number twice, in a
    /// white disc on the equator at s = 0.25 and s = 0.75.
    static std::shared_ptr<KrTextureImage> ball(int number);
    /// A pale maple shaft, a white ferrule and a blue-grey chalked tip, and a
    /// dark butt with maple points, brass rings and a linen wrap.
    static std::shared_ptr<KrTextureImage> cue();
};
