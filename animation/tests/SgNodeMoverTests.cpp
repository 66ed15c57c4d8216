#include "animation/KrClock.h"
#include "animation/SgNodeMover.h"
#include "scene/SgGroupNode.h"

#include <gtest/gtest.h>

namespace {

/// Counts what a mover announces.
class MoveWatcher : public KrAbstractObject {
public:
    void modified() { ++steps; }
    void completed() { ++completions; }
    int steps = 0;
    int completions = 0;
};

class NodeMover : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock->activate();
        mover->targetNode(node);
        mover->clock(clock);
        mover->whenSendTo(SgNodeMover::modifiedTargetEvent, &MoveWatcher::modified, watcher);
        mover->whenSendTo(SgNodeMover::moveCompleteEvent, &MoveWatcher::completed, watcher);
    }

    /// Passes the clock until the mover lets go of it, at most `limit` times.
    int ticksUntilDone(int limit = 1000)
    {
        int ticks = 0;
        while (mover->clock() && ticks < limit) {
            clock->pass();
            ++ticks;
        }
        return ticks;
    }

    std::shared_ptr<KrClock> clock = std::make_shared<KrClock>();
    std::shared_ptr<SgGroupNode> node = std::make_shared<SgGroupNode>();
    std::shared_ptr<SgNodeMover> mover = std::make_shared<SgNodeMover>();
    std::shared_ptr<MoveWatcher> watcher = std::make_shared<MoveWatcher>();
};

TEST_F(NodeMover, AMoveTakesAFixedNumberOfTicksAndLandsExactly)
{
    node->position({1, 2, 3});
    mover->moveTargetToAtSpeed({101, 2, 3}, 50);
    EXPECT_EQ(node->velocity(), Point3D(50, 0, 0));
    EXPECT_EQ(ticksUntilDone(), 67) << "1.5 units a step, the last step shortened";
    EXPECT_EQ(node->position(), Point3D(101, 2, 3));
    EXPECT_FALSE(node->hasVelocity());
    EXPECT_EQ(watcher->steps, 67);
    EXPECT_EQ(watcher->completions, 1);
    clock->pass();
    EXPECT_EQ(watcher->steps, 67) << "the mover no longer listens to the clock";
}

TEST_F(NodeMover, StepsIgnoreTheTimeThatReallyPassed)
{
    node->position({0, 0, 0});
    mover->moveTargetToAtSpeed({0, 0, 10}, 10);
    clock->pass();
    clock->pass();
    EXPECT_EQ(node->position(), Point3D(0, 0, 0.6));
    EXPECT_EQ(watcher->completions, 0);
}

TEST_F(NodeMover, AMoveOfLengthZeroEndsSilently)
{
    node->position({4, 4, 4});
    mover->moveTargetToAtSpeed({4, 4, 4}, 50);
    EXPECT_EQ(mover->clock(), nullptr);
    clock->pass();
    EXPECT_EQ(watcher->steps, 0);
    EXPECT_EQ(watcher->completions, 0);
    EXPECT_FALSE(node->hasVelocity());
}

TEST_F(NodeMover, ChangingClocksLeavesTheOldOne)
{
    auto other = std::make_shared<KrClock>();
    other->activate();
    node->position({0, 0, 0});
    mover->moveTargetToAtSpeed({10, 0, 0}, 1);
    mover->clock(other);
    clock->pass();
    EXPECT_EQ(watcher->steps, 0);
    other->pass();
    EXPECT_EQ(watcher->steps, 1);
}

TEST_F(NodeMover, ADiscardedMoverDropsOutOfTheClock)
{
    node->position({0, 0, 0});
    mover->moveTargetToAtSpeed({10, 0, 0}, 1);
    mover.reset();
    clock->pass();
    EXPECT_EQ(node->position(), Point3D(0, 0, 0));
}

} // namespace
