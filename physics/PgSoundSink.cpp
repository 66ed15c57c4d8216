#include "physics/PgSoundSink.h"

namespace {
std::shared_ptr<PgSoundSink>& connectedSink()
{
    static std::shared_ptr<PgSoundSink> sink;
    return sink;
}
}

void PgSoundSink::connect(std::shared_ptr<PgSoundSink> sink) { connectedSink() = std::move(sink); }

PgSoundSink* PgSoundSink::connected() { return connectedSink().get(); }
