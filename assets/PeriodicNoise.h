#pragma once

#include <cstdint>

/// Smooth value noise that repeats every `period` units in x and in y, so a
/// bitmap made from it tiles without seams; seeded, so it is the same on
/// every run.
class PeriodicNoise {
public:
    PeriodicNoise(int period, std::uint32_t seed) : period_(period), seed_(seed) {}

    /// A value from 0 to 1 at (x, y), smooth between whole coordinates.
    double at(double x, double y) const;
    /// Octaves of noise, each twice as fine and half as strong; 0 to 1.
    double fractal(double x, double y, int octaves) const;

    /// A pseudo-random value from 0 to 1 for a whole-number point.
    static double hash(int x, int y, std::uint32_t seed);

private:
    int period_;
    std::uint32_t seed_;
};
