/*
 * Holds one process-wide sink and a per-thread silence flag; connected() tests the flag first and
 * returns a pointer the caller doesn't own.
 */
#include "physics/PgSoundSink.h"

namespace {
std::shared_ptr<PgSoundSink>& connectedSink()
{
    static std::shared_ptr<PgSoundSink> sink;
    return sink;
}

thread_local bool threadSilenced = false;
}

void PgSoundSink::connect(std::shared_ptr<PgSoundSink> sink) { connectedSink() = std::move(sink); }

PgSoundSink* PgSoundSink::connected() { return threadSilenced ? nullptr : connectedSink().get(); }

void PgSoundSink::silenceThisThread() { threadSilenced = true; }
