#include "assets/PoolSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double rate = PoolSounds::samplesPerSecond;
constexpr double twoPi = 2 * std::numbers::pi;

/// A small seeded generator, so that every build makes the same sounds.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761U + 1) {}
    /// Uniform on [0, 1).
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_ & 0xFFFFFF) / double(0x1000000);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

/// A band-pass biquad (constant peak gain) for shaping noise.
class BandPass {
public:
    BandPass(double centre, double q)
    {
        const double w = twoPi * centre / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x)
    {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A sound being mixed, in seconds and linear amplitude.
class Mix {
public:
    explicit Mix(double seconds) : samples_(std::size_t(seconds * rate), 0.0) {}

    /// A resonance: a sine at `frequency` that starts at `start` with
    /// `amplitude` after an `attack`-long rise and dies away with time constant `decay`.
    void mode(double start, double frequency, double amplitude, double decay, double attack = 0.0002)
    {
        const double phase = 0.25 * twoPi;  // starts from its crest, as a struck body does
        for (std::size_t i = index(start); i < samples_.size(); ++i) {
            const double t = double(i) / rate - start;
            const double envelope = std::exp(-t / decay) * std::min(1.0, t / attack);
            if (envelope < 1e-5 && t > attack)
                break;
            samples_[i] += amplitude * envelope * std::sin(twoPi * frequency * t + phase);
        }
    }

    /// A burst of noise through a band-pass, rising over `attack` and dying with `decay`.
    void noise(double start, double centre, double q, double amplitude, double decay, double attack, Random& random)
    {
        BandPass filter(centre, q);
        for (std::size_t i = index(start); i < samples_.size(); ++i) {
            const double t = double(i) / rate - start;
            const double envelope = std::exp(-t / decay) * std::min(1.0, t / attack);
            if (envelope < 1e-5 && t > attack)
                break;
            samples_[i] += amplitude * envelope * filter(random.between(-1, 1));
        }
    }

    /// A click of two hard balls: a few slightly inharmonic resonances with a
    /// brief noise burst at the onset. `pitch` scales every frequency.
    void ballClick(double start, double amplitude, double pitch, Random& random)
    {
        const double frequencies[] = {2750, 3960, 5210, 6880};
        const double weights[] = {1.0, 0.75, 0.5, 0.3};
        for (int k = 0; k < 4; ++k)
            mode(start, frequencies[k] * pitch * random.between(0.97, 1.03), amplitude * weights[k],
                 random.between(0.0028, 0.0045));
        noise(start, 5000 * pitch, 0.8, amplitude * 2.0, 0.0006, 0.0001, random);
    }

    /// Scales the loudest sample to `peak`, fades the last `fade` seconds out
    /// and appends `silence` seconds of zeros, as 16-bit samples.
    std::vector<std::int16_t> finish(double peak, double fade, double silence) const
    {
        double loudest = 0;
        for (const double s : samples_)
            loudest = std::max(loudest, std::abs(s));
        const std::size_t fadeSamples = std::size_t(fade * rate);
        std::vector<std::int16_t> out;
        out.reserve(samples_.size() + std::size_t(silence * rate));
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const std::size_t left = samples_.size() - i;
            const double gain = left < fadeSamples ? double(left) / double(fadeSamples) : 1.0;
            out.push_back(std::int16_t(std::lround(samples_[i] / loudest * peak * gain * 32767)));
        }
        out.resize(out.size() + std::size_t(silence * rate), 0);
        return out;
    }

private:
    static std::size_t index(double seconds) { return std::size_t(std::lround(seconds * rate)); }

    std::vector<double> samples_;
};

constexpr double fade = 0.004;
constexpr double silence = 0.01;

} // namespace

std::vector<std::int16_t> PoolSounds::click()
{
    Random random(11);
    Mix mix(0.045);
    mix.ballClick(0, 1, 1, random);
    return mix.finish(peak, fade, silence);
}

std::vector<std::int16_t> PoolSounds::cueToBall()
{
    // Leather is softer than phenolic resin: lower resonances, a slower rise
    // and longer ring, and a dull knock of noise.
    Random random(23);
    Mix mix(0.07);
    const double frequencies[] = {760, 1240, 1930, 2710};
    const double weights[] = {1.0, 0.8, 0.45, 0.25};
    for (int k = 0; k < 4; ++k)
        mix.mode(0, frequencies[k], weights[k], 0.0075 - 0.001 * k, 0.0008);
    mix.noise(0, 1200, 0.9, 2.5, 0.002, 0.0008, random);
    return mix.finish(peak, fade, silence);
}

std::vector<std::int16_t> PoolSounds::bigBreak()
{
    Random random(37);
    Mix mix(0.62);
    // The cue ball into the apex: the loudest, fullest click.
    mix.ballClick(0, 1.0, 0.85, random);
    mix.ballClick(0.0015, 0.6, 1.05, random);
    // The rack scattering: clicks that come thick at first and thin out.
    constexpr int clicks = 24;
    for (int k = 0; k < clicks; ++k) {
        const double spread = std::pow(random.next(), 1.8);  // more of them early
        const double start = 0.004 + 0.52 * spread;
        const double loudness = (0.2 + 0.5 * random.next()) * (1 - 0.6 * spread);
        mix.ballClick(start, loudness, random.between(0.85, 1.2), random);
    }
    // A cushion or two thumping at the end.
    mix.mode(0.31, 180, 0.12, 0.02, 0.002);
    mix.mode(0.47, 160, 0.08, 0.02, 0.002);
    return mix.finish(peak, 0.01, silence);
}

std::vector<std::int16_t> PoolSounds::pocket()
{
    Random random(41);
    Mix mix(0.46);
    // The thud of the ball landing in the pocket.
    mix.mode(0, 92, 1.0, 0.045, 0.003);
    mix.mode(0, 143, 0.7, 0.035, 0.003);
    mix.mode(0, 205, 0.35, 0.025, 0.002);
    mix.noise(0, 300, 0.7, 3.0, 0.012, 0.002, random);
    // Then it rolls and rattles a little in the pocket, muffled.
    for (int k = 0; k < 9; ++k) {
        const double start = 0.14 + k * 0.028 + random.between(-0.006, 0.006);
        const double loudness = 0.22 * std::exp(-k / 4.0);
        mix.noise(start, random.between(350, 600), 1.2, loudness * 3, 0.006, 0.001, random);
        mix.mode(start, random.between(110, 170), loudness, 0.015, 0.002);
    }
    return mix.finish(peak, 0.03, silence);
}
