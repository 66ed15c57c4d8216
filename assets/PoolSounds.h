#pragma once

#include <cstdint>
#include <vector>

/// The game's four sound effects, synthesised from decaying resonances and
/// filtered noise with a seeded generator, as 16-bit mono samples at 44 100
/// a second. Each begins at its first sample, peaks at −3 dBFS and ends in
/// a few milliseconds of silence.
class PoolSounds {
public:
    static constexpr std::uint32_t samplesPerSecond = 44100;
    /// The peak every sound is scaled to, as a fraction of full scale (−3 dBFS).
    static constexpr double peak = 0.7079;

    /// "click.wav": two phenolic balls meeting; bright (2–8 kHz), 10–30 ms.
    static std::vector<std::int16_t> click();
    /// "cue2ball.wav": a leather tip on the cue ball; a duller tock (0.5–3 kHz).
    static std::vector<std::int16_t> cueToBall();
    /// "bigbreak.wav": the cue ball into the rack, then a thinning cluster of
    /// clicks of varying loudness and pitch over about half a second.
    static std::vector<std::int16_t> bigBreak();
    /// "pocket.wav": a low thud and a short muffled roll, about 0.45 s.
    static std::vector<std::int16_t> pocket();
};
