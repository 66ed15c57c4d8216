#include "game/KrBallShadows.h"

#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "shapes/SgVertexShape.h"

#include <gtest/gtest.h>

namespace {

TEST(BallShadows, AreDarkestUnderTheLampAndFadeFasterAcrossTheTableThanAlongIt)
{
    EXPECT_DOUBLE_EQ(KrBallShadows::opacityAt({0, 0, 0}), KrBallShadows::darkest);
    // Half way at 4 units across or 8 along.
    const double halfWay = (KrBallShadows::darkest + KrBallShadows::palest) / 2;
    EXPECT_NEAR(KrBallShadows::opacityAt({4, 0, 0}), halfWay, 1e-12);
    EXPECT_NEAR(KrBallShadows::opacityAt({0, -8, 0}), halfWay, 1e-12);
    EXPECT_GT(KrBallShadows::opacityAt({0, 3, 0}), KrBallShadows::opacityAt({3, 0, 0}));
    EXPECT_GT(KrBallShadows::opacityAt({0, 20, 0}), KrBallShadows::palest);
    EXPECT_LT(KrBallShadows::opacityAt({0, 200, 0}), KrBallShadows::palest + 0.001);
}

TEST(BallShadows, LieUnderTheBallsOnTheTableAndOnlyThere)
{
    PgBalls balls{SgSphere::create(), SgSphere::create()};
    balls[0]->position({1, 2, 0.32});
    balls[1]->position({-3, 4, 0.32});
    KrBallShadows shadows(balls, 0.32, 0);
    const auto& discs = shadows.group()->children();
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_FALSE(shadows.group()->isPickable());

    shadows.update({balls[1]}, {0, 0, 0});
    EXPECT_FALSE(discs[0]->isEnabled()) << "the first ball left the table";
    EXPECT_TRUE(discs[1]->isEnabled());
    EXPECT_EQ(discs[1]->position(), Point3D(-3, 4, 0.01)) << "just above the cloth, under the ball";

    balls[0]->position({5, 6, 0.32});
    shadows.update(balls, {0, 0, 0});
    EXPECT_TRUE(discs[0]->isEnabled());
    EXPECT_EQ(discs[0]->position(), Point3D(5, 6, 0.01));
    const auto disc = std::dynamic_pointer_cast<SgVertexShape>(discs[0]);
    ASSERT_TRUE(disc);
    EXPECT_NEAR(disc->dimension().x(), 2 * 0.32 * KrBallShadows::radiusPerBallRadius, 1e-12) << "across";
}

} // namespace
