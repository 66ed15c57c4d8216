#include "animation/KrClock.h"

#include "foundation/KrError.h"
#include "foundation/KrUnhandledError.h"
#include "testing/EventLoopTest.h"
#include "testing/SteppedMillisecondClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

/// Records the ticks it receives; `onTick` runs inside the handler.
class TickListener : public KrAbstractObject {
public:
    void clockTick(std::int64_t now)
    {
        ticks.push_back(now);
        if (onTick)
            onTick();
    }

    std::vector<std::int64_t> ticks;
    std::function<void()> onTick;
};

/// A clock with a listener, stepped by hand on a stepped millisecond clock.
class SteppedClock : public ::testing::Test {
protected:
    SteppedClock() { clock->whenSendTo(KrClock::tickEvent, &TickListener::clockTick, listener); }

    SteppedMillisecondClock time{1000};
    std::shared_ptr<KrClock> clock = krNew<KrClock>();
    std::shared_ptr<TickListener> listener = krNew<TickListener>();
};

TEST_F(SteppedClock, StartsInactiveAndReadyWithASecondInterval)
{
    EXPECT_FALSE(clock->isActive());
    EXPECT_TRUE(clock->isReady());
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->tickInterval(), 1000);
}

TEST_F(SteppedClock, DeliversOneTickPerPassOnlyWhileActive)
{
    clock->pass();
    time.advance(5);
    clock->pass();
    EXPECT_TRUE(listener->ticks.empty()) << "an inactive clock keeps looping without ticks";

    clock->activate();
    clock->pass();
    time.advance(16);
    clock->pass();
    EXPECT_EQ(listener->ticks, (std::vector<std::int64_t>{1005, 1021})) << "each tick carries the time of its delivery";

    clock->deactivate();
    clock->pass();
    EXPECT_EQ(listener->ticks.size(), 2u);
}

TEST_F(SteppedClock, NeverStartsATickWhileOneIsBeingHandled)
{
    clock->activate();
    bool readyInside = true;
    listener->onTick = [&] {
        readyInside = clock->isReady();
        clock->pass(); // what a nested event loop inside a handler (a modal prompt) would do
    };
    clock->pass();
    EXPECT_EQ(listener->ticks.size(), 1u);
    EXPECT_FALSE(readyInside);
    EXPECT_TRUE(clock->isReady());
}

TEST_F(SteppedClock, AHandlerErrorReachesTheCallerAndLeavesTheClockReady)
{
    clock->activate();
    listener->onTick = [] { throw KrError("handler failed"); };
    EXPECT_THROW(clock->pass(), KrError);
    EXPECT_TRUE(clock->isReady());
    listener->onTick = nullptr;
    clock->pass();
    EXPECT_EQ(listener->ticks.size(), 2u);
}

TEST_F(SteppedClock, AHandlerMayDiscardTheClock)
{
    clock->activate();
    std::weak_ptr<KrClock> weak = clock;
    KrClock* unowned = clock.get();
    listener->onTick = [&] { clock.reset(); };
    unowned->pass();
    EXPECT_TRUE(weak.expired());
}

TEST(Clock, RefusesANegativeInterval)
{
    auto clock = krNew<KrClock>();
    EXPECT_THROW(clock->tickInterval(-1), KrError);
    clock->tickInterval(1);
    EXPECT_EQ(clock->tickInterval(), 1);
}

/// The clock's process on a real event loop.
class ClockOnEventLoop : public EventLoopTest {
protected:
    ClockOnEventLoop()
    {
        clock->tickInterval(1);
        clock->whenSendTo(KrClock::tickEvent, &TickListener::clockTick, listener);
    }
    ~ClockOnEventLoop() override { KrUnhandledError::handler({}); }

    std::shared_ptr<KrClock> clock = krNew<KrClock>();
    std::shared_ptr<TickListener> listener = krNew<TickListener>();
};

TEST_F(ClockOnEventLoop, TicksFromTheLoopWhileActive)
{
    clock->start();
    clock->start();
    EXPECT_TRUE(clock->isRunning());
    clock->activate();
    listener->onTick = [&] {
        if (listener->ticks.size() == 3)
            quit();
    };
    run();
    EXPECT_EQ(listener->ticks.size(), 3u);
    EXPECT_LE(listener->ticks.front(), listener->ticks.back());

    clock->deactivate();
    runFor(20);
    EXPECT_EQ(listener->ticks.size(), 3u) << "an inactive clock delivers nothing";
    EXPECT_TRUE(clock->isRunning());
    EXPECT_FALSE(clock->isLooping()) << "and its process does not wake";

    clock->activate();
    EXPECT_TRUE(clock->isLooping());
    listener->onTick = [&] { quit(); };
    run();
    EXPECT_EQ(listener->ticks.size(), 4u) << "activated again, it ticks again";
}

TEST_F(ClockOnEventLoop, AProcessStartedInactiveWaitsForActivation)
{
    clock->start();
    EXPECT_FALSE(clock->isLooping());
    runFor(20);
    EXPECT_TRUE(listener->ticks.empty());
    clock->activate();
    listener->onTick = [&] { quit(); };
    run();
    EXPECT_EQ(listener->ticks.size(), 1u);
    clock->stop();
    EXPECT_FALSE(clock->isLooping());
}

TEST_F(ClockOnEventLoop, AHandlerErrorIsReportedAndEndsTheProcessUnlessToldToGoOn)
{
    std::vector<std::string> reported;
    bool goOn = true;
    KrUnhandledError::handler([&](const std::exception& error) {
        reported.push_back(error.what());
        if (!goOn)
            quit();
        return goOn;
    });
    listener->onTick = [&] {
        if (listener->ticks.size() == 2)
            goOn = false;
        throw KrError("handler failed");
    };
    clock->activate();
    clock->start();
    run();
    EXPECT_EQ(reported.size(), 2u) << "the first error was continued";
    EXPECT_FALSE(clock->isRunning()) << "the second was not: the process ended";
    EXPECT_TRUE(clock->isReady());
}

} // namespace
