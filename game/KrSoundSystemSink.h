#pragma once

#include "physics/PgSoundSink.h"

/// Plays the table's sounds through the sound system, which is silent while
/// muted or without a device. The game connects it at start-up.
class KrSoundSystemSink : public PgSoundSink {
public:
    void playSoundNamed(const std::string& name) override;
    void playSoundNamedAtVolume(const std::string& name, long volume) override;
};
