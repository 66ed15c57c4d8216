#pragma once

#include "gl/KrGlColor.h"
#include "scene/KrColor.h"
#include "scene/KrOpenglAttribute.h"

#include <array>
#include <memory>
#include <optional>

/// A colour with float components from 0 to 1 and an alpha; as an attribute
/// it sets the current GL colour, blending when the colour is translucent.
class KrRgb : public KrOpenglAttribute {
public:
    /// Black, opaque.
    KrRgb() = default;
    KrRgb(double red, double green, double blue, double alpha = 1.0)
        : red_(static_cast<float>(red)), green_(static_cast<float>(green)), blue_(static_cast<float>(blue)),
          alpha_(static_cast<float>(alpha)) {}

    static std::shared_ptr<KrRgb> rGB(double r, double g, double b) { return std::make_shared<KrRgb>(r, g, b); }
    /// From channel values 0 to 255.
    static std::shared_ptr<KrRgb> redGreenBlue(int red, int green, int blue);
    /// From an 8-bit colour, each channel divided by 255; none gives none.
    static std::shared_ptr<KrRgb> fromColor(const std::optional<KrColor>& color);

    static std::shared_ptr<KrRgb> black() { return rGB(0, 0, 0); }
    static std::shared_ptr<KrRgb> white() { return rGB(1, 1, 1); }
    // The primaries: named apart from the instance's channel getters.
    static std::shared_ptr<KrRgb> primaryRed() { return rGB(1, 0, 0); }
    static std::shared_ptr<KrRgb> primaryGreen() { return rGB(0, 1, 0); }
    static std::shared_ptr<KrRgb> primaryBlue() { return rGB(0, 0, 1); }
    static std::shared_ptr<KrRgb> yellow() { return rGB(1, 1, 0); }
    static std::shared_ptr<KrRgb> gray() { return rGB(0.25, 0.25, 0.25); }
    static constexpr double liteFactor = 0.65;
    static std::shared_ptr<KrRgb> darkRed() { return rGB(liteFactor, 0, 0); }
    static std::shared_ptr<KrRgb> darkGreen() { return rGB(0, liteFactor, 0); }
    static std::shared_ptr<KrRgb> darkBlue() { return rGB(0, 0, liteFactor); }
    static std::shared_ptr<KrRgb> lightBlue() { return rGB(liteFactor / 2, liteFactor, 1); }
    /// The GL attribute groups a renderer pushes around a configuration colour:
    /// GL_CURRENT_BIT | GL_LIGHTING_BIT.
    static constexpr unsigned group = 0x1 | 0x40;

    float red() const { return red_; }
    float green() const { return green_; }
    float blue() const { return blue_; }
    float alpha() const { return alpha_; }
    void red(double value) { red_ = static_cast<float>(value); }
    void green(double value) { green_ = static_cast<float>(value); }
    void blue(double value) { blue_ = static_cast<float>(value); }
    void alpha(double value) { alpha_ = static_cast<float>(value); }

    /// Each channel times 255, clamped to 0..255 and truncated.
    KrColor asColor() const;
    std::array<float, 4> asFloatArray() const { return {red_, green_, blue_, alpha_}; }
    /// Multiplies red, green and blue by `factor`; alpha stays.
    void scaleBy(double factor);

    void apply() override;
    void savePrevious() override;
    void restorePrevious() override;
    bool isSameAs(const KrOpenglAttribute& other) const override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrRgb>(*this); }

private:
    float red_ = 0;
    float green_ = 0;
    float blue_ = 0;
    float alpha_ = 1;
    std::optional<KrGlColor> previousValue_;
};

/// A colour with 8-bit channels (held in the same fields, 0 to 255); picking
/// draws each item in the colour of its 15-bit identifier.
class KrByteRgb : public KrRgb {
public:
    KrByteRgb() = default;
    KrByteRgb(int red, int green, int blue) : KrRgb(red, green, blue) {}

    /// The top five bits of each channel: red in bits 0-4, green 5-9, blue 10-14.
    int asIntegerSafe() const;
    void setFromIntegerSafe(int identifier);
    /// The identifiers of consecutive red, green, blue triples; a trailing
    /// partial triple is ignored.
    static std::vector<int> integersSafeFromArray(const std::vector<std::uint8_t>& bytes);

    void apply() override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrByteRgb>(*this); }
};
