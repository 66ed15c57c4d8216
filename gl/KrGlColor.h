#pragma once

#include <concepts>
#include <cstdint>

/// A colour the GL binding can send: anything that answers float red, green,
/// blue and alpha components from 0.0 to 1.0.
template <class Color>
concept KrFloatColor = requires(const Color& color) {
    { color.red() } -> std::convertible_to<float>;
    { color.green() } -> std::convertible_to<float>;
    { color.blue() } -> std::convertible_to<float>;
    { color.alpha() } -> std::convertible_to<float>;
};

/// A colour with 8-bit red, green and blue channels.
template <class Color>
concept KrByteColor = requires(const Color& color) {
    { color.red() } -> std::convertible_to<std::uint8_t>;
    { color.green() } -> std::convertible_to<std::uint8_t>;
    { color.blue() } -> std::convertible_to<std::uint8_t>;
};

/// The four float components of a colour as GL holds them, answered by the
/// binding's colour queries.
class KrGlColor {
public:
    constexpr KrGlColor() = default;
    constexpr KrGlColor(float red, float green, float blue, float alpha = 1.0f)
        : red_(red), green_(green), blue_(blue), alpha_(alpha)
    {
    }
    /// The components of any float colour (KrRgb), so that it passes to the binding as it is.
    template <KrFloatColor Color>
    constexpr KrGlColor(const Color& color)
        : KrGlColor(float(color.red()), float(color.green()), float(color.blue()), float(color.alpha()))
    {
    }

    constexpr float red() const { return red_; }
    constexpr float green() const { return green_; }
    constexpr float blue() const { return blue_; }
    constexpr float alpha() const { return alpha_; }

    friend constexpr bool operator==(const KrGlColor&, const KrGlColor&) = default;

private:
    float red_ = 0;
    float green_ = 0;
    float blue_ = 0;
    float alpha_ = 1;
};
