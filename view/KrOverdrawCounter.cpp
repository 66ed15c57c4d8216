/*
 * Measures the overdraw of one frame: countFrameOf subscribes a fresh counter to the presenter's
 * render hook, switches GL into fragment counting and has the scene rendered, during which
 * frameDrawn copies the colour buffer into counts_. The totals and the grey picture are then
 * worked out from that copy, without further GL calls.
 */
#include "view/KrOverdrawCounter.h"

#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrRenderingContext.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"

#include <algorithm>
#include <numeric>

std::shared_ptr<KrOverdrawCounter> KrOverdrawCounter::countFrameOf(const std::shared_ptr<KrOpenglPresenter>& presenter)
{
    const auto view = presenter->view();
    if (!view->isOpen() || !view->renderingContext())
        throw KrError("cannot count overdraw", "the view is not open");
    view->renderingContext()->makeCurrent();
    auto counter = std::make_shared<KrOverdrawCounter>();
    // Subscribed after whoever draws the scene, so its handler runs after theirs.
    presenter->whenSendTo(KrOpenglPresenter::renderHookEvent, &KrOverdrawCounter::frameDrawn, counter);
    // Also runs when rendering throws, so that GL does not stay in counting mode. The view's
    // context is made current again first, because rendering may have left another one current.
    const KrScopeExit done{[&] {
        presenter->removeEventsTriggeredFor(counter);
        view->renderingContext()->makeCurrent();
        Opengl.stopCountingFragments();
    }};
    Opengl.clearWithColor(KrGlColor(0, 0, 0));
    Opengl.startCountingFragments();
    presenter->renderScene();
    if (counter->counts_.empty())
        throw KrError("cannot count overdraw", "the presenter drew no frame");
    return counter;
}

void KrOverdrawCounter::frameDrawn()
{
    // The camera has set the viewport to the whole view.
    const auto viewport = Opengl.getViewportArray();
    width_ = viewport[2];
    height_ = viewport[3];
    const auto rgb = Opengl.readPixelsAtExtent({0, double(height_)}, {double(width_), double(height_)});
    counts_.resize(rgb.size() / 3);
    // The pixels come back as three bytes each; the first of them is taken as the count.
    for (std::size_t i = 0; i < counts_.size(); ++i)
        counts_[i] = rgb[3 * i];
}

std::uint64_t KrOverdrawCounter::fragments() const
{
    // The 64-bit start value sets the type of the sum; added up as bytes it would wrap past 255.
    return std::accumulate(counts_.begin(), counts_.end(), std::uint64_t(0));
}

double KrOverdrawCounter::fragmentsPerPixel() const
{
    return pixels() ? double(fragments()) / double(pixels()) : 0.0;
}

platform::RgbImage KrOverdrawCounter::picture() const
{
    platform::RgbImage image{width_, height_, {}};
    image.rgbRowsFromBottom.reserve(counts_.size() * 3);
    for (const std::uint8_t count : counts_) {
        // Three fragments give 3 * 255 / 8 = 95, eight give 255, and min holds higher counts
        // there.
        const auto grey = std::uint8_t(std::min(255, int(count) * 255 / whiteCount));
        image.rgbRowsFromBottom.insert(image.rgbRowsFromBottom.end(), 3, grey);
    }
    return image;
}
