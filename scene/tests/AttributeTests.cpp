/*
 * Checks colour conversions, the rules of an attribute set, and the GL state left by applying and
 * undoing attributes. The first tests look only at objects, while those on the AttributeState
 * fixture change real GL state and read it back. The fixture's SetUp fixes a starting state before
 * each of them, and the expectations after unApply are measured against it or against values a
 * test sets first.
 */
#include "gl/KrOpenglLibrary.h"
#include "scene/KrDepthFunction.h"
#include "scene/KrFaceCullingMode.h"
#include "scene/KrLightingMode.h"
#include "scene/KrRgb.h"
#include "scene/KrShadeMode.h"
#include "scene/KrSpecularMaterial.h"
#include "scene/SgNodeAttributes.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, ConversionsToAndFromEightBitColors)
{
    auto orange = KrRgb::fromColor(KrColor{255, 128, 0});
    EXPECT_FLOAT_EQ(orange->red(), 1.0f);
    // Channels are divided by 255, so 128 becomes slightly more than one half.
    EXPECT_FLOAT_EQ(orange->green(), 128 / 255.0f);
    EXPECT_FLOAT_EQ(orange->blue(), 0.0f);
    EXPECT_FLOAT_EQ(orange->alpha(), 1.0f);
    EXPECT_EQ(KrRgb::fromColor(std::nullopt), nullptr);
    // Going back truncates instead of rounding: 0.5 * 255 is 127.5 and gives 127, so 128 and 0.5
    // are not counterparts.
    EXPECT_EQ(KrRgb(1.0, 0.5, 0.0).asColor(), (KrColor{255, 127, 0}));
    // 1.5 is clamped to 1 and gives 255, -0.5 is clamped to 0, and 0.999 * 255 is 254.7, which
    // gives 254.
    EXPECT_EQ(KrRgb(1.5, -0.5, 0.999).asColor(), (KrColor{255, 0, 254})) << "clamped, then truncated";
    EXPECT_EQ(KrRgb::lightBlue()->asFloatArray(), (std::array<float, 4>{0.325f, 0.65f, 1.0f, 1.0f}));
    KrRgb dimmed(1, 0.5, 0.2, 0.5);
    dimmed.scaleBy(0.5);
    // Scaling dims red, green and blue but leaves alpha at 0.5.
    EXPECT_EQ(dimmed.asFloatArray(), (std::array<float, 4>{0.5f, 0.25f, 0.1f, 0.5f}));
}

TEST(Colors, PickingIdentifiersUseTheTopFiveBitsOfEachChannel)
{
    KrByteRgb color;
    color.setFromIntegerSafe(1);
    // The identifier's lowest five bits go into red's top five, so 1 is shifted left by three and
    // becomes 8.
    EXPECT_EQ(color.red(), 8);
    EXPECT_EQ(color.green(), 0);
    EXPECT_EQ(color.blue(), 0);
    struct Case {
        int red, green, blue, identifier;
    } cases[] = {{8, 0, 0, 1}, {15, 0, 0, 1}, {255, 255, 255, 32767}, {0, 8, 0, 32}, {0, 0, 8, 1024}};
    // The low three bits of a channel are ignored, so red 15 reads as 1 just as 8 does. Green
    // counts in steps of 32 and blue in steps of 1024: full channels give 31 + 31 * 32 + 31 * 1024
    // = 32767.
    for (const auto& c : cases)
        EXPECT_EQ(KrByteRgb(c.red, c.green, c.blue).asIntegerSafe(), c.identifier);
    // 31 and 32 lie on either side of the carry from red to green, and 32767 is the largest value
    // fifteen bits hold. 1000 is 31 * 32 + 8, stored as green 248 and red 64.
    for (int identifier : {0, 1, 31, 32, 1000, 32767}) {
        color.setFromIntegerSafe(identifier);
        EXPECT_EQ(color.asIntegerSafe(), identifier);
    }
    // Bytes are taken in threes; the seventh has no partners and adds no identifier.
    EXPECT_EQ(KrByteRgb::integersSafeFromArray({8, 0, 0, 0, 8, 0, 255}), (std::vector<int>{1, 32}));
}

TEST(AttributeSets, HoldOneAttributeOfEachClassNewestLast)
{
    SgNodeAttributes set;
    set.add(KrShadeMode::flat());
    set.add(KrLightingMode::lit());
    // Replaces the flat mode and moves shading behind lighting, so the size stays at two.
    set.add(KrShadeMode::smooth());
    ASSERT_EQ(set.attributeList().size(), 2u);
    EXPECT_EQ(set.attributeAtClass<KrShadeMode>()->shadeModel(), GL_SMOOTH);
    EXPECT_EQ(set.attributeList().back(), set.attributeAtClass<KrShadeMode>());

    set.add(std::make_shared<KrByteRgb>(1, 2, 3));
    set.add(KrRgb::primaryRed());
    EXPECT_EQ(set.attributeList().size(), 4u) << "a byte colour and a colour are different classes";
    set.remove<KrByteRgb>();
    EXPECT_EQ(set.attributeAtClass<KrByteRgb>(), nullptr);
    EXPECT_NE(set.attributeAtClass<KrRgb>(), nullptr);
}

TEST(AttributeSets, HasAttributeComparesWhatTheAttributeSets)
{
    SgNodeAttributes set;
    set.add(KrShadeMode::smooth());
    auto depth = KrDepthFunction::always();
    set.add(depth);
    set.add(KrFaceCullingMode::showFrontAndBack());
    EXPECT_TRUE(set.hasAttribute(*KrShadeMode::smooth()));
    EXPECT_FALSE(set.hasAttribute(*KrShadeMode::flat()));
    EXPECT_TRUE(set.hasAttribute(*depth));
    EXPECT_FALSE(set.hasAttribute(*KrDepthFunction::always())) << "depth functions compare by identity";
    // A default culling mode sets the same state as showFrontAndBack, so a separate object still
    // matches.
    EXPECT_TRUE(set.hasAttribute(KrFaceCullingMode()));
    EXPECT_FALSE(set.hasAttribute(KrFaceCullingMode(GL_BACK)));
    // No lighting mode was added, so the lookup finds nothing and the answer is false.
    EXPECT_FALSE(set.hasAttribute(*KrLightingMode::lit()));
}

/// Reads back the GL state the attributes change.
class AttributeState : public GlTest {
protected:
    static int shadeModel() { return Opengl.getShadeModel(); }
    static bool isOn(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }
    static KrGlColor currentColor() { return Opengl.getColor(); }
    static int depthFunction()
    {
        GLint function = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &function);
        return function;
    }

    void SetUp() override
    {
        // Comes first because the GL calls below need a current context.
        GlTest::SetUp();
        // These values differ from the ones most tests apply, such as flat against smooth, so a
        // restored state can be told from one left in place.
        Opengl.shadeModel(GL_FLAT);
        Opengl.disable(GL_LIGHTING);
        Opengl.disable(GL_BLEND);
        Opengl.depthFunc(GL_LESS);
        Opengl.color(KrGlColor(0, 0, 0, 1));
    }

    // Google Test builds a new fixture for each test, so the set starts empty and with isolation
    // off.
    SgNodeAttributes set;
};

TEST_F(AttributeState, TranslucentColoursTurnBlendingOn)
{
    KrRgb(1, 0, 0, 0.5).apply();
    EXPECT_TRUE(isOn(GL_BLEND));
    EXPECT_EQ(currentColor(), KrGlColor(1, 0, 0, 0.5f));
    KrRgb(0, 1, 0).apply();
    EXPECT_TRUE(isOn(GL_BLEND)) << "an opaque colour does not turn blending off";
}

TEST_F(AttributeState, WithoutIsolationAttributesStaySet)
{
    set.add(KrShadeMode::smooth());
    set.add(KrRgb::primaryRed());
    set.apply();
    // With isolation off this does nothing, so both attributes must still be in force below.
    set.unApply();
    EXPECT_EQ(shadeModel(), GL_SMOOTH);
    EXPECT_EQ(currentColor(), KrGlColor(1, 0, 0, 1));
}

TEST_F(AttributeState, StackIsolationRestoresEverything)
{
    set.isolateUsingStack();
    set.add(KrShadeMode::smooth());
    set.add(KrLightingMode::lit());
    set.add(KrDepthFunction::always());
    set.apply();
    EXPECT_EQ(shadeModel(), GL_SMOOTH);
    EXPECT_TRUE(isOn(GL_LIGHTING));
    EXPECT_EQ(depthFunction(), GL_ALWAYS);
    set.unApply();
    EXPECT_EQ(shadeModel(), GL_FLAT);
    EXPECT_FALSE(isOn(GL_LIGHTING));
    EXPECT_EQ(depthFunction(), GL_LESS);
}

TEST_F(AttributeState, AttributeIsolationPutsBackWhatEachClassCan)
{
    // Differs from the GL_LESS of SetUp, so that the check after unApply can tell a fixed reset
    // from a true restore.
    Opengl.depthFunc(GL_GREATER);
    set.isolateByAttribute();
    set.add(KrShadeMode::smooth());
    set.add(KrRgb::primaryGreen());
    // Lighting is already off from SetUp, so finding it on after unApply shows that the earlier
    // state is not consulted.
    set.add(KrLightingMode::unlit());
    set.add(KrDepthFunction::always());
    set.add(std::make_shared<KrFaceCullingMode>(GL_BACK));
    set.apply();
    EXPECT_FALSE(isOn(GL_LIGHTING));
    EXPECT_TRUE(isOn(GL_CULL_FACE));
    set.unApply();
    EXPECT_EQ(shadeModel(), GL_FLAT) << "restored to what it was";
    EXPECT_EQ(currentColor(), KrGlColor(0, 0, 0, 1)) << "restored to what it was";
    EXPECT_TRUE(isOn(GL_LIGHTING)) << "lighting is switched on whatever it was";
    EXPECT_EQ(depthFunction(), GL_LESS) << "the depth function goes to GL_LESS whatever it was";
    EXPECT_TRUE(isOn(GL_CULL_FACE)) << "culling is not put back";
}

// A shine set on a group of balls must not spread to what is drawn after
// them: attribute isolation puts back the material's specular colour and
// shininess, and the highlight goes back to being added before texturing.
TEST_F(AttributeState, ASpecularMaterialSetsTheShineAndPutsBackThePreviousOne)
{
    const auto lightModelColorControl = [] {
        GLint control = 0;
        glGetIntegerv(0x81F8, &control);
        return control;
    };
    // Gives the material a known earlier shine, distinct from the 0.5, 0.5, 0.25 and 40 applied
    // below, so putting it back is visible.
    Opengl.materialSpecularShininess(KrGlColor(0.1f, 0.2f, 0.3f), 5);
    set.isolateByAttribute();
    set.add(std::make_shared<KrSpecularMaterial>(KrRgb::rGB(0.5, 0.5, 0.25), 40));
    set.apply();
    EXPECT_EQ(Opengl.getMaterialSpecular(), KrGlColor(0.5f, 0.5f, 0.25f));
    EXPECT_EQ(Opengl.getMaterialShininess(), 40);
    EXPECT_EQ(lightModelColorControl(), 0x81FA) << "separate specular colour";
    set.unApply();
    EXPECT_EQ(Opengl.getMaterialSpecular(), KrGlColor(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(Opengl.getMaterialShininess(), 5);
    EXPECT_EQ(lightModelColorControl(), 0x81F9) << "single colour, GL's default";

    EXPECT_TRUE(KrSpecularMaterial::polished()->isSameAs(*KrSpecularMaterial::polished()));
    // Each comparison changes one argument only, 48 against 20 and then 0.6 against 0.5, to show
    // that either is enough to make materials differ.
    EXPECT_FALSE(KrSpecularMaterial::polished(0.6, 48)->isSameAs(*KrSpecularMaterial::polished(0.6, 20)));
    EXPECT_FALSE(KrSpecularMaterial::polished(0.6, 48)->isSameAs(*KrSpecularMaterial::polished(0.5, 48)));
}

TEST_F(AttributeState, ByteColoursSetTheCurrentColour)
{
    KrByteRgb(255, 0, 255).apply();
    // 255 maps to 1, and alpha is 1 although none was given.
    EXPECT_EQ(currentColor(), KrGlColor(1, 0, 1, 1));
    EXPECT_TRUE(KrShadeMode::isSmooth() == false);
}

} // namespace
