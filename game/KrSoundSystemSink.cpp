#include "game/KrSoundSystemSink.h"

#include "sound/KrDirectSound.h"
#include "sound/KrDirectSoundBuffer.h"

void KrSoundSystemSink::playSoundNamed(const std::string& name) { KrDirectSound::playSoundNamed(name); }

void KrSoundSystemSink::playSoundNamedAtVolume(const std::string& name, long volume)
{
    const auto sound = KrDirectSound::soundBufferNamed(name);
    if (!sound)
        return;  // silent
    const auto buffer = sound->firstAvailable();
    buffer->volume(volume);
    buffer->play();
}
