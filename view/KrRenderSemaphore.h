#pragma once

#include <atomic>
#include <mutex>
#include <thread>

/// The render lock: one frame at a time, in every view, so that one frame's
/// GL calls and switch of the current context never interleave with
/// another's. It is not re-entrant: a frame requested from inside a frame (a
/// paint delivered by a nested event loop) is refused rather than waited for,
/// which on one thread would wait for ever.
class KrRenderSemaphore {
public:
    /// Waits until the lock is free and takes it; answers false, without
    /// waiting, when this thread holds it already.
    bool wait();
    /// Releases the lock, which this thread holds.
    void signal();

private:
    std::mutex mutex_;
    std::atomic<std::thread::id> holder_;
};
