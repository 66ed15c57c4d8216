/*
 * Converts colours between float components, 8-bit channels and 15-bit identifiers, and sends them
 * to OpenGL as the current colour. KrRgb works with 0 to 1 while KrByteRgb keeps 0 to 255 in the
 * same fields. savePrevious must run before apply, or restorePrevious has no colour to put back.
 */
#include "scene/KrRgb.h"

#include "gl/KrOpenglLibrary.h"

#include <algorithm>
#include <typeinfo>

namespace {
std::uint8_t channelByte(float component)
{
    // Clamped before the cast, since converting an out-of-range float to an integer is undefined;
    // 0.5 gives 127.5 and so 127.
    return static_cast<std::uint8_t>(std::clamp(component * 255.0f, 0.0f, 255.0f));
}
}

std::shared_ptr<KrRgb> KrRgb::redGreenBlue(int red, int green, int blue)
{
    return rGB(red / 255.0, green / 255.0, blue / 255.0);
}

std::shared_ptr<KrRgb> KrRgb::fromColor(const std::optional<KrColor>& color)
{
    if (!color)
        return nullptr;
    return redGreenBlue(color->red, color->green, color->blue);
}

KrColor KrRgb::asColor() const
{
    return {channelByte(red_), channelByte(green_), channelByte(blue_)};
}

void KrRgb::scaleBy(double factor)
{
    red(red_ * factor);
    green(green_ * factor);
    blue(blue_ * factor);
}

void KrRgb::apply()
{
    if (alpha_ < 1.0f) {
        Opengl.enable(GL_BLEND);
        Opengl.blendFunctionSourceTarget(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    Opengl.color(*this);
}

void KrRgb::savePrevious()
{
    previousValue_ = Opengl.getColor();
}

void KrRgb::restorePrevious()
{
    if (previousValue_)
        Opengl.color(*previousValue_);
}

bool KrRgb::isSameAs(const KrOpenglAttribute& other) const
{
    const auto* rgb = dynamic_cast<const KrRgb*>(&other);
    // The exact class must match too, as a KrByteRgb holds its channels on another scale.
    return rgb && typeid(*rgb) == typeid(*this) && red_ == rgb->red_ && green_ == rgb->green_
        && blue_ == rgb->blue_ && alpha_ == rgb->alpha_;
}

int KrByteRgb::asIntegerSafe() const
{
    // The mask drops the low three bits: 200, 100, 50 become 25, 12, 6, which pack to 25 + 384 +
    // 6144 = 6553.
    const auto top5 = [](float channel) { return (static_cast<int>(channel) & 0xF8) >> 3; };
    return top5(red()) + (top5(green()) << 5) + (top5(blue()) << 10);
}

void KrByteRgb::setFromIntegerSafe(int identifier)
{
    // The low three bits come back as zero: 6553 gives 200, 96, 48, which packs to 6553 again.
    red((identifier & 31) << 3);
    green(((identifier >> 5) & 31) << 3);
    blue(((identifier >> 10) & 31) << 3);
}

std::vector<int> KrByteRgb::integersSafeFromArray(const std::vector<std::uint8_t>& bytes)
{
    std::vector<int> identifiers;
    for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3)
        identifiers.push_back(KrByteRgb(bytes[i], bytes[i + 1], bytes[i + 2]).asIntegerSafe());
    return identifiers;
}

void KrByteRgb::apply()
{
    Opengl.color3ub(*this);
}
