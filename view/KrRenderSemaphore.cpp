/*
 * A mutex that also records its holder's thread, so that wait() can refuse a nested take.
 */
#include "view/KrRenderSemaphore.h"

bool KrRenderSemaphore::wait()
{
    if (holder_.load() == std::this_thread::get_id())
        return false;
    mutex_.lock();
    holder_.store(std::this_thread::get_id());
    return true;
}

void KrRenderSemaphore::signal()
{
    // Cleared before unlocking; afterwards it could erase the next holder's id.
    holder_.store(std::thread::id());
    mutex_.unlock();
}
