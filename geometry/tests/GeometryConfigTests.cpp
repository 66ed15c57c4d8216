/*
 * Checks how a configuration holds its colour, when it counts as empty and what a clone shares
 * with it. Colour objects are compared by pointer where identity matters and by value where the
 * alpha does.
 */
#include "geometry/SgGeometryConfig.h"
#include "geometry/SgSphereGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryConfigColours, ANewColourKeepsThePresentAlpha)
{
    auto config = SgGeometryConfig::on(SgSphereGeometry::create());
    auto first = std::make_shared<KrRgb>(1, 0, 0, 0.3);
    config->rgbColor(first);
    EXPECT_EQ(config->rgbColor(), first);
    auto second = std::make_shared<KrRgb>(0, 1, 0, 1.0);
    // The alpha is written into the caller's object: second comes in with 1.0 and holds 0.3
    // afterwards.
    config->rgbColor(second);
    EXPECT_EQ(config->rgbColor(), second) << "the object given is stored";
    EXPECT_FLOAT_EQ(second->alpha(), 0.3f) << "and takes the present alpha";
    EXPECT_EQ(config->color(), (KrColor{0, 255, 0}));
    // Clearing the colour also drops the alpha to carry over, so blue then keeps its own 1.0.
    config->rgbColor(nullptr);
    EXPECT_FALSE(config->hasColor());
    config->color(KrColor{0, 0, 255});
    EXPECT_FLOAT_EQ(config->rgbColor()->alpha(), 1.0f) << "without a present colour the alpha is the new one's";
}

TEST(GeometryConfigColours, AConfigurationIsEmptyWithoutColourOrTexture)
{
    auto config = SgGeometryConfig::on(nullptr);
    EXPECT_TRUE(config->isEmpty());
    EXPECT_FALSE(config->hasTextureMap());
    config->rgbColor(KrRgb::white());
    EXPECT_TRUE(config->notEmpty());
}

TEST(GeometryConfigCloning, AClonesSharesGeometryAndColour)
{
    auto geometry = SgSphereGeometry::create();
    auto config = SgGeometryConfig::on(geometry);
    config->rgbColor(KrRgb::yellow());
    auto copy = config->clone();
    EXPECT_NE(copy, config);
    EXPECT_EQ(typeid(*copy), typeid(SgGeometryConfig));
    EXPECT_EQ(copy->geometry(), geometry);
    EXPECT_EQ(copy->rgbColor(), config->rgbColor()) << "the same colour object";
    // Clears the copy's reference only; the original must still hold the shared colour.
    copy->rgbColor(nullptr);
    EXPECT_TRUE(config->hasColor());
}

} // namespace
