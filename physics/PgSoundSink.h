#pragma once

#include <memory>
#include <string>

/// Where the table's sounds go. The physics asks for its effects by wave file
/// name; the game connects a sink that plays them through the sound system.
/// With no sink connected (the simulator, tests, benchmarks) the table is
/// silent and needs no sound device.
class PgSoundSink {
public:
    /// The effects the table asks for: two balls meeting, and the rack scattering.
    static constexpr const char* click = "click.wav";
    static constexpr const char* bigBreak = "bigbreak.wav";

    virtual ~PgSoundSink() = default;

    /// Plays the named effect once, with the volume its buffer was last given.
    virtual void playSoundNamed(const std::string& name) = 0;
    /// Plays the named effect once on a buffer that is free, at `volume`
    /// hundredths of a decibel (0 is full volume, negative is quieter).
    virtual void playSoundNamedAtVolume(const std::string& name, long volume) = 0;

    /// Connects the sink every table plays through; null disconnects.
    static void connect(std::shared_ptr<PgSoundSink> sink);
    /// The connected sink, or null; null on a thread kept silent.
    static PgSoundSink* connected();
    /// Keeps every table on the calling thread silent from now on, whatever
    /// sink is connected: a planner's trial shots on a worker thread make no
    /// sound, and never reach the sound system from that thread.
    static void silenceThisThread();
};
