#include "platform/process/ProcessClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ProcessClock, CountsFromTheProcessStart)
{
    const auto first = platform::millisecondsSinceProcessStart();
    ASSERT_TRUE(first);
    // The system counts in ticks (10 ms here), so allow for one either way.
    EXPECT_GT(*first, -20.0);
    EXPECT_LT(*first, 60'000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto second = platform::millisecondsSinceProcessStart();
    ASSERT_TRUE(second);
    EXPECT_GE(*second - *first, 49.0);
    EXPECT_LT(*second - *first, 5000.0);
}

} // namespace
