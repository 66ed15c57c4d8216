/*
 * Exercises the global Opengl object and checks the outcome through its own queries, through
 * direct GL queries, or by reading back drawn pixels. The pixel tests first open a window of known
 * size and set up drawing in pixel units, so vertex positions can be compared with pixel
 * positions. Two vertical conventions meet here: GL counts rows from the bottom and window
 * coordinates count from the top, so several expected values come from a flip at the viewport
 * height. Numbers that callers pass for vertices and matrix elements count from one, while GL
 * counts from zero.
 */
#include "gl/KrOpenglLibrary.h"

#include "foundation/KrError.h"
#include "gl/KrDOUBLEArray.h"
#include "gl/KrRenderingContext.h"
#include "platform/process/FloatingPointExceptions.h"
#include "platform/gui/GlSurface.h"
#include "testing/ExpectNear.h"
#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KrOpenglLibraryTest = GlTest;

KrDOUBLEArray identityMatrix()
{
    KrDOUBLEArray matrix(16);
    // Counted from one, these are the diagonal of a 4 by 4 matrix: offsets 0, 5, 10 and 15 in the
    // raw data.
    for (std::size_t i : {1, 6, 11, 16})
        matrix.atPut(i, 1.0);
    return matrix;
}

TEST_F(KrOpenglLibraryTest, TheMatrixStackWorksOnTheDefaultContextBeforeAnyWindow)
{
    ASSERT_TRUE(KrRenderingContext::currentContext()->deviceContext()->isOffscreen());

    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    Opengl.translate({1, 2, 3});
    Opengl.rotateAboutBy({0, 0, 1}, 90);
    Opengl.scale({2, 2, 2});
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved.
    expectNear(Opengl.transformPoint({1, 0, 0}), {1, 4, 3}, 1e-5);
    const KrGlMatrix placed = Opengl.getModelViewMatrix();
    // GL stores matrices by column, so the translation sits in elements 12 to 14.
    EXPECT_FLOAT_EQ(placed[12], 1);
    EXPECT_FLOAT_EQ(placed[13], 2);
    EXPECT_FLOAT_EQ(placed[14], 3);

    Opengl.pushModelViewMatrix();
    Opengl.loadIdentity();
    Opengl.translatefxYZ(5, 0, 0);
    // Multiplying applies the saved transform first and the new translation last: (1, 0, 0) goes
    // to (1, 4, 3) and then to (6, 4, 3). The reverse order would rotate and scale the point after
    // moving it.
    Opengl.multiplyByMatrix(placed);
    expectNear(Opengl.transformPoint({1, 0, 0}), {6, 4, 3}, 1e-5);
    Opengl.popModelViewMatrix();
    EXPECT_EQ(Opengl.getModelViewMatrix(), placed);

    // The three scale factors differ, so a swapped axis or a matrix left unloaded shows up in the
    // comparison.
    const KrGlMatrix projection{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    Opengl.pushProjectionMatrix();
    Opengl.loadMatrix(projection);
    EXPECT_EQ(Opengl.getProjectionMatrix(), projection);
    Opengl.popProjectionMatrix();
    // This holds only if the projection was the identity when it was pushed; the pop brings that
    // back.
    EXPECT_EQ(Opengl.getProjectionMatrix(), (KrGlMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(KrOpenglLibraryTest, ColourQueriesAnswerTheCurrentColour)
{
    Opengl.color(KrGlColor(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(Opengl.getColor(), KrGlColor(0.25f, 0.5f, 0.75f, 0.5f));

    struct ByteColor {
        std::uint8_t red() const { return 255; }
        std::uint8_t green() const { return 0; }
        std::uint8_t blue() const { return 51; }
    };
    // Bytes are scaled by 1/255, so 51 becomes 0.2, and a colour given without alpha gets alpha 1.
    Opengl.color3ub(ByteColor{});
    EXPECT_EQ(Opengl.getColor(), KrGlColor(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST_F(KrOpenglLibraryTest, PoppingAColourLeavesTheTrackedMaterialWithTheRestoredColour)
{
    Opengl.enable(GL_COLOR_MATERIAL);
    Opengl.colorMaterialMaterialParam(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    Opengl.color(KrGlColor(1, 1, 1, 1));
    // Both groups are saved because the colour belongs to the current group and the material that
    // follows it to the lighting group.
    Opengl.pushAttributeGroups(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    Opengl.color(KrGlColor(0.04f, 0.36f, 0.16f, 1));
    Opengl.popColorAttributes();
    // The same colour again must not be needed to bring the material back.
    Opengl.color(KrGlColor(1, 1, 1, 1));
    GLfloat diffuse[4];
    // The material is read from GL itself, since a query of the current colour could be right
    // while the material still held the dark green.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_EQ(KrGlColor(diffuse[0], diffuse[1], diffuse[2], diffuse[3]), KrGlColor(1, 1, 1, 1));
    Opengl.disable(GL_COLOR_MATERIAL);
}

TEST_F(KrOpenglLibraryTest, ClearingWithAColourAlwaysResetsTheDepthTo1)
{
    // A value other than 1 is set first, so the check below fails unless clearing with a colour
    // overwrites it.
    Opengl.clearDepth(0.25);
    Opengl.clearWithColor(KrGlColor(0.5f, 0.5f, 0.5f));
    GLdouble depth = 0;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 1.0);
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    EXPECT_FLOAT_EQ(clearColor[0], 0.5f);
}

TEST_F(KrOpenglLibraryTest, WindowCoordinatesAreFlippedAtTheViewportHeight)
{
    Opengl.viewportxYWidthHeight(0, 0, 200, 100);
    EXPECT_EQ(Opengl.getViewportRectangle(), (KrGlRectangle{{0, 0}, {200, 100}}));

    struct Case {
        KrGlPoint2 given;
        KrGlPoint2 converted;
    };
    // The conversion is y to 100 - y with x unchanged, so 30 becomes 70, 50 stays put, and
    // applying it twice gives back the original point.
    for (const auto& [given, converted] : std::vector<Case>{
             {{10, 30}, {10, 70}}, {{0, 0}, {0, 100}}, {{200, 100}, {200, 0}}, {{5, 50}, {5, 50}}}) {
        EXPECT_EQ(Opengl.convertToMsWindowsCoord(given), converted);
        EXPECT_EQ(Opengl.convertToMsWindowsCoord(converted), given);
    }
}

TEST_F(KrOpenglLibraryTest, ProjectionAnswersGlWindowCoordinatesAndUnprojectionTakesWindowCoordinates)
{
    Opengl.viewportxYWidthHeight(0, 0, 200, 100);
    const auto viewport = Opengl.getViewportArray();
    const auto identity = identityMatrix();

    // The top edge of the window (y = 0) is the top edge of the viewport.
    expectNear(Opengl.unProjectModelViewMatrixProjectionMatrixViewport({100, 0, 0.5}, identity, identity, viewport),
               {0, 1, 0}, 1e-5);
    // Window y = 100 flips to GL row 0, and each coordinate then maps from its range to -1 to 1: x
    // = 0, y = 0 and depth 0 all become -1.
    expectNear(Opengl.unProjectModelViewMatrixProjectionMatrixViewport({0, 100, 0}, identity, identity, viewport),
               {-1, -1, -1}, 1e-5);

    // x gives (0 + 1) / 2 * 200 = 100 and y gives (1 + 1) / 2 * 100 = 100. The result still counts
    // from the bottom; the caller converts it to reach the window's top edge, y = 0.
    const KrGlPoint2 top = Opengl.projectModelViewMatrixProjectionMatrixViewport({0, 1, 0}, identity, identity, viewport);
    EXPECT_EQ(top, (KrGlPoint2{100, 100}));
    EXPECT_EQ(Opengl.convertToMsWindowsCoord(top), (KrGlPoint2{100, 0}));

    try {
        Opengl.projectModelViewMatrixProjectionMatrixViewport({0, 0, 0}, KrDOUBLEArray(4), identity, viewport);
        FAIL() << "a matrix of 4 elements was accepted";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "matrix of the wrong size");
    }
}

TEST_F(KrOpenglLibraryTest, ReadingPixelsAnswersRgbRowsFromTheBottomOfTheArea)
{
    constexpr int width = 64, height = 48;
    openWindow(width, height);
    drawInPixels(width, height);
    fillPixels(0, 0, width, 24, red);
    fillPixels(0, 24, width, height, green);
    fillPixels(10, 0, 12, height, blue);

    // The area's bottom-left corner in window coordinates is (10, 27), which
    // is GL row 21: rows 21 to 23 are red, rows 24 to 26 green.
    const auto bytes = Opengl.readPixelsAtExtent({10, 27}, {6, 6});
    // 6 rows of 6 pixels at 3 bytes each make 108. A row is 18 bytes, so padding rows to a
    // multiple of four would give more.
    ASSERT_EQ(bytes.size(), 108u);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            // The blue stripe was filled last and covers x = 10 and 11, the first two columns
            // read, across both the red and the green rows.
            const Rgb expected = column < 2 ? blue : row < 3 ? red : green;
            EXPECT_EQ(pixelOf(bytes, 6, column, row), expected) << "column " << column << ", row " << row;
        }

    // A rectangle names the same area by its window corners.
    EXPECT_EQ(Opengl.readPixelsWithin({{10, 21}, {16, 27}}), bytes);
    EXPECT_THROW(Opengl.readPixelsAtExtent({0, 0}, {-1, 6}), KrError);
}

/// Four vertices at GL window pixels: 1, 2 and 3 span the bottom-left
/// triangle, 2, 3 and 4 one above and to the right of it.
std::vector<float> fourVertices()
{
    return {0, 0, 0, 30, 0, 0, 0, 30, 0, 64, 48, 0};
}

TEST_F(KrOpenglLibraryTest, DrawingElementsPassesVertexNumbersAsIndicesFromZero)
{
    openWindow(64, 48);
    drawInPixels(64, 48);
    const auto vertices = fourVertices();
    Opengl.color(glColorOf(green));
    Opengl.enableClientState(GL_VERTEX_ARRAY);
    Opengl.vertexPointer(vertices.data());
    // Vertex numbers count from one. Passed to GL unshifted, they would select vertices 2, 3 and
    // 4, whose triangle covers (30, 25) and not (5, 5).
    const std::vector<int> numbers{1, 2, 3};
    Opengl.drawElementsCountIndices(GL_TRIANGLES, 3, numbers);
    Opengl.disableClientState(GL_VERTEX_ARRAY);

    EXPECT_EQ(glPixelAt(5, 5), green) << "vertices 1, 2, 3 were not drawn";
    EXPECT_EQ(glPixelAt(30, 25), black) << "vertices 2, 3, 4 were drawn";
}

TEST_F(KrOpenglLibraryTest, DrawingElementsReachesVertex65536)
{
    openWindow(64, 48);
    drawInPixels(64, 48);
    // Vertex 65536 stands where vertex 3 stood; every other one at the origin.
    std::vector<float> vertices(65536 * 3, 0.0f);
    vertices[3] = 30;
    // Vertex 65536 has zero-based index 65535, the largest that 16 bits can hold; the + 1 picks
    // its y coordinate.
    vertices[65535 * 3 + 1] = 30;
    Opengl.color(glColorOf(green));
    Opengl.enableClientState(GL_VERTEX_ARRAY);
    Opengl.vertexPointer(vertices.data());
    const std::vector<int> numbers{1, 2, 65536};
    Opengl.drawElementsCountIndices(GL_TRIANGLES, 3, numbers);
    Opengl.disableClientState(GL_VERTEX_ARRAY);

    EXPECT_EQ(glPixelAt(5, 5), green);
}

TEST_F(KrOpenglLibraryTest, DrawingElementsRefusesIndicesThatDoNotFit)
{
    struct Case {
        std::vector<int> numbers;
        int count;
        std::string text;
        std::string detail;
    };
    // Positions in the messages count from one, like the vertex numbers. 65537 is the first number
    // whose zero-based index no longer fits in 16 bits. No vertex array is set up here, so the
    // refusal has to come before anything is drawn.
    const std::vector<Case> cases{
        {{0, 1, 2}, 3, "index out of range", "vertex index 0 at position 1"},
        {{1, 2, 65537}, 3, "index out of range", "vertex index 65537 at position 3"},
        {{1, -4, 2}, 3, "index out of range", "vertex index -4 at position 2"},
        {{1, 2}, 3, "too few indices", "drawing 3 elements from 2 indices"},
    };
    for (const auto& [numbers, count, text, detail] : cases) {
        try {
            Opengl.drawElementsCountIndices(GL_TRIANGLES, count, numbers);
            FAIL() << detail << " was accepted";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), text);
            EXPECT_NE(error.detail().find(detail), std::string::npos) << error.detail();
        }
    }
}

TEST_F(KrOpenglLibraryTest, QuadricsDrawThroughGlu)
{
    openWindow(64, 48);
    drawInPixels(64, 48);
    // With both matrices the identity, the view spans -1 to 1, so a radius of 0.5 reaches 16
    // pixels sideways and 12 up and down from the centre (32, 24), well short of (2, 2).
    Opengl.setMatrixModeProjection();
    Opengl.loadIdentity();
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    const KrGluQuadric quadric = Opengl.newQuadric();
    ASSERT_NE(quadric, nullptr);
    Opengl.quadricNormalsValue(quadric.get(), GLU_SMOOTH);
    Opengl.color(glColorOf(red));
    Opengl.sphereRadiusSlicesStacks(quadric.get(), 0.5, 16, 8);

    EXPECT_EQ(glPixelAt(32, 24), red);
    EXPECT_EQ(glPixelAt(2, 2), black);
}

TEST_F(KrOpenglLibraryTest, LightNumbersNameTheGlLights)
{
    EXPECT_EQ(Opengl.lightConstantAt(0), GLenum(GL_LIGHT0));
    EXPECT_EQ(Opengl.lightConstantAt(7), GLenum(GL_LIGHT7));
    // These are the numbers just outside the range 0 to 7.
    for (const int number : {-1, 8})
        EXPECT_THROW(Opengl.lightConstantAt(number), KrError) << number;

    // GL transforms a light position by the model-view matrix in force when it is set, so the
    // identity is loaded first to get the direction back unchanged.
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    Opengl.lightDirection(1, {0, 0, 1});
    GLfloat position[4] = {};
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    EXPECT_EQ(position[2], 1.0f);
    // A fourth component of 0 marks a light that shines from a direction, not from a point.
    EXPECT_EQ(position[3], 0.0f);
}

TEST(KrOpenglLibrary, FloatingPointExceptionsStayMasked)
{
    // Exceptions are unmasked first, and checked to be so, because otherwise the final check could
    // pass without the call doing anything.
    platform::FloatingPointExceptions::unmaskOverflowAndDivisionByZero();
    EXPECT_FALSE(platform::FloatingPointExceptions::allMasked());
    Opengl.setFloatingPointExceptionMask();
    EXPECT_TRUE(platform::FloatingPointExceptions::allMasked());
}

} // namespace
