#pragma once

#include "platform/gui/EventLoop.h"

#include <gtest/gtest.h>

/// A test fixture with an application object, so that timers on the
/// user-interface event loop have a loop to fire from. run() runs the loop
/// until quit() or a generous deadline that only a broken test reaches.
class EventLoopTest : public ::testing::Test {
protected:
    void run()
    {
        platform::EventLoop::callAfter(10000, [] { platform::EventLoop::exit(1); });
        EXPECT_EQ(platform::EventLoop::run(), 0) << "the deadline ended the loop";
    }
    /// Ends run() after `milliseconds` of event handling.
    void runFor(int milliseconds)
    {
        platform::EventLoop::callAfter(milliseconds, quit);
        run();
    }
    static void quit() { platform::EventLoop::exit(0); }

private:
    platform::CoreApplication application_;
};
