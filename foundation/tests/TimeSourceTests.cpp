/*
 * Exercises two program-wide hooks, the clock's source and the handler for unhandled errors. Each
 * test installs its own and takes it out again.
 */
#include "foundation/KrMillisecondClock.h"
#include "foundation/KrUnhandledError.h"
#include "foundation/KrWarning.h"
#include "testing/SteppedMillisecondClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MillisecondClock, AnInstalledSourceIsTheTimeOfTheWholeProgramUntilRemoved)
{
    {
        SteppedMillisecondClock stepped(5000);
        EXPECT_EQ(KrMillisecondClock::now(), 5000);
        stepped.advance(16);
        EXPECT_EQ(KrMillisecondClock::now(), 5016);
    }
    // Leaving the block destroyed the stepped clock, which ends its hold on now(); were it still
    // installed, this reading would again be 5000 + 16 = 5016.
    const auto first = KrMillisecondClock::now();
    EXPECT_NE(first, 5016) << "the steady clock is back";
    EXPECT_GE(KrMillisecondClock::now(), first) << "it never goes back";
}

TEST(UnhandledError, GoesToTheInstalledHandlerWhichDecidesWhetherWorkGoesOn)
{
    std::string seen;
    KrUnhandledError::handler([&](const std::exception& error) {
        seen = error.what();
        return true;
    });
    EXPECT_TRUE(KrUnhandledError::report(std::runtime_error("boom")));
    EXPECT_EQ(seen, "boom");
    // An empty function takes the handler out. The lambda refers to the local `seen`, so it must
    // not stay installed after this test.
    KrUnhandledError::handler({});
    EXPECT_FALSE(KrUnhandledError::report(std::runtime_error("written to standard error")))
        << "without a handler the work stops";
    EXPECT_TRUE(KrUnhandledError::report(KrWarning("written as a warning")))
        << "a warning's work goes on";
}

} // namespace
