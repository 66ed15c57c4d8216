/*
 * Checks the platform timer against a real event loop: callbacks count into a local variable, and
 * the loop ends either by quit() from a callback or when runFor's time is up. Start, stop and
 * interval changes are made before the loop runs.
 */
#include "platform/gui/PlatformTimer.h"
#include "testing/EventLoopTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TimerOnEventLoop = EventLoopTest;

TEST_F(TimerOnEventLoop, FiresRepeatedlyFromTheLoopOnly)
{
    int fired = 0;
    platform::Timer timer([&] {
        if (++fired == 3)
            quit();
    });
    timer.start(1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(fired, 0) << "nothing fires before the loop runs";
    run();
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerOnEventLoop, AStoppedTimerStaysQuiet)
{
    int fired = 0;
    platform::Timer timer([&] { ++fired; });
    timer.start(1);
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    runFor(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerOnEventLoop, ChangingTheIntervalKeepsARunningTimerRunning)
{
    int fired = 0;
    platform::Timer timer([&] {
        if (++fired == 2)
            quit();
    });
    // The first interval is far too long for the test, so reaching two calls shows that the new
    // one took hold.
    timer.start(100000);
    timer.interval(1);
    EXPECT_EQ(timer.interval(), 1);
    EXPECT_TRUE(timer.isActive());
    run();
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerOnEventLoop, ATimerDiscardedInItsOwnCallbackIsNeverCalledAgain)
{
    int fired = 0;
    std::unique_ptr<platform::Timer> timer;
    timer = std::make_unique<platform::Timer>([&] {
        ++fired;
        // The reset comes last because it destroys the timer whose callback is running.
        timer.reset();
    });
    timer->start(1);
    runFor(30);
    EXPECT_EQ(fired, 1);
}

} // namespace
