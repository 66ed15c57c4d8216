#pragma once

#include "foundation/KrAbstractObject.h"
#include "platform/gui/ImageFile.h"

#include <cstdint>
#include <memory>
#include <vector>

class KrOpenglPresenter;

/// How often each pixel of one frame was filled: the fragments that passed
/// the depth test there, added up in the colour buffer while the presenter
/// drew the frame (KrOpenglLibrary::startCountingFragments) and read back
/// before the buffers were swapped. The frame must start from black: the
/// counter clears to black before it, and a camera clears to its background,
/// which must then be black too. Fragments of translucent colours count by
/// their opacity.
class KrOverdrawCounter : public KrAbstractObject {
public:
    /// Counts above this read as white in the picture.
    static constexpr int whiteCount = 8;

    /// Draws one frame of the presenter counting its fragments. Fails when
    /// the view is not open.
    static std::shared_ptr<KrOverdrawCounter> countFrameOf(const std::shared_ptr<KrOpenglPresenter>& presenter);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t pixels() const { return std::uint64_t(width_) * std::uint64_t(height_); }
    /// Every pixel's count added up (a pixel counts at most 255).
    std::uint64_t fragments() const;
    double fragmentsPerPixel() const;
    /// The counts, one byte a pixel, rows from the bottom up.
    const std::vector<std::uint8_t>& counts() const { return counts_; }
    /// The counts as grey: black for none, white for whiteCount or more.
    platform::RgbImage picture() const;

    /// While the frame is drawn, after the scene: reads the counts back.
    void frameDrawn();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> counts_;
};
