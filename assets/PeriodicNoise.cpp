#include "assets/PeriodicNoise.h"

#include <cmath>

double PeriodicNoise::hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x27d4eb2dU) ^ (static_cast<std::uint32_t>(y) * 0x165667b1U);
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    h ^= h >> 12;
    h *= 0x297a2d39U;
    h ^= h >> 15;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

double PeriodicNoise::at(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto wrap = [this](double v) { return ((int(v) % period_) + period_) % period_; };
    const int x0 = wrap(fx), x1 = wrap(fx + 1), y0 = wrap(fy), y1 = wrap(fy + 1);
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(x - fx);
    const double sy = smooth(y - fy);
    const double top = hash(x0, y0, seed_) + (hash(x1, y0, seed_) - hash(x0, y0, seed_)) * sx;
    const double bottom = hash(x0, y1, seed_) + (hash(x1, y1, seed_) - hash(x0, y1, seed_)) * sx;
    return top + (bottom - top) * sy;
}

double PeriodicNoise::fractal(double x, double y, int octaves) const
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        const PeriodicNoise octave(period_ << i, seed_ + std::uint32_t(i) * 7919U);
        sum += octave.at(x * double(1 << i), y * double(1 << i)) * weight;
        total += weight;
        weight /= 2;
    }
    return sum / total;
}
