/*
 * Checks how transforms, orientations and float matrices place points, and how a transform
 * announces its changes. A local point has the origin offset taken off, is scaled, turned by the
 * orientation and then moved to the position; the inverse matrix undoes this. Tests that touch the
 * OpenGL matrix stack run in the fixture, the rest as plain tests. Results that pass through float
 * matrices are compared within 1e-5, since they carry single precision.
 */
#include "gl/KrOpenglLibrary.h"
#include "math/KrFloatMatrix.h"
#include "math/KrOrientation.h"
#include "math/KrTransform.h"
#include "testing/ExpectNear.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

/// Counts the "changed" announcements of a transform.
class ChangeCounter : public KrAbstractObject {
public:
    void changed(std::shared_ptr<KrTransform> transform)
    {
        ++count;
        last = transform;
    }
    int count = 0;
    std::shared_ptr<KrTransform> last;
};

// Supplies the OpenGL environment that the matrix stack work needs.
class TransformMaths : public GlTest {};

TEST_F(TransformMaths, ANewTransformIsTheIdentity)
{
    auto transform = std::make_shared<KrTransform>();
    EXPECT_TRUE(transform->isIdentity());
    EXPECT_EQ(transform->transformPoint({1, 2, 3}), Point3D(1, 2, 3));
    EXPECT_EQ(transform->scale(), Point3D(1, 1, 1));
}

TEST_F(TransformMaths, PositionAndOrientationPlaceLocalPoints)
{
    auto transform = std::make_shared<KrTransform>();
    transform->position(Point3D(10, 0, 0));
    // The arguments are forward, then up. Left is up cross forward: (0, 0, 1) x (1, 0, 0) = (0, 1,
    // 0). Local z runs along forward, local x along left and local y along up, so (0, 0, 1) lands
    // at 10 + 1 = 11 on the x axis.
    transform->orientation(KrOrientation::create({1, 0, 0}, {0, 0, 1}));
    expectNear(transform->orientation()->leftVector(), {0, 1, 0}, 1e-5);
    expectNear(transform->transformPoint({0, 0, 1}), {11, 0, 0}, 1e-5);
    expectNear(transform->transformPoint({1, 0, 0}), {10, 1, 0}, 1e-5);
    expectNear(transform->matrixInverse().transformPoint({10, 1, 0}), {1, 0, 0}, 1e-5);
    EXPECT_FALSE(transform->isIdentity());
}

TEST_F(TransformMaths, ScaleAppliesAboutTheOriginOffset)
{
    auto transform = std::make_shared<KrTransform>();
    transform->position(Point3D(5, 6, 7));
    transform->scale({2, 3, 4});
    transform->originOffset({1, 1, 1});
    expectNear(transform->transformPoint({1, 1, 1}), {5, 6, 7}, 1e-5);
    // (2, 1, 1) less the offset is (1, 0, 0), scaled to (2, 0, 0), then moved by (5, 6, 7) to (7,
    // 6, 7).
    expectNear(transform->transformPoint({2, 1, 1}), {7, 6, 7}, 1e-5);
    expectNear(transform->matrixInverse().transformPoint({7, 6, 7}), {2, 1, 1}, 1e-5);
}

TEST_F(TransformMaths, AZeroScaleFactorKeepsTheInverseFinite)
{
    auto transform = std::make_shared<KrTransform>();
    // A factor of 0 would leave the matrix without an inverse, so 0.0001 is stored in its place
    // and the inverse holds about 10000 there.
    transform->scale({0, 1, 1});
    EXPECT_EQ(transform->scale(), Point3D(0.0001, 1, 1));
    for (float element : transform->matrixInverse().elements())
        EXPECT_TRUE(std::isfinite(element));
}

TEST_F(TransformMaths, APositionMayBeComputedEachTimeTheMatrixIsBuilt)
{
    auto transform = std::make_shared<KrTransform>();
    double x = 1;
    transform->position(KrValue<Point3D>::Callback([&] { return Point3D(x, 0, 0); }));
    expectNear(transform->transformPoint({}), {1, 0, 0}, 1e-5);
    x = 2;
    // The transform cannot notice that x has changed, so the matrices must be reset before the
    // callback is asked again.
    transform->resetMatrices();
    expectNear(transform->transformPoint({}), {2, 0, 0}, 1e-5);
}

TEST_F(TransformMaths, MappingThroughASequenceOfTransforms)
{
    auto outer = std::make_shared<KrTransform>(), inner = std::make_shared<KrTransform>();
    outer->position(Point3D(10, 0, 0));
    outer->orientation(KrOrientation::create({1, 0, 0}, {0, 0, 1}));
    inner->position(Point3D(0, 0, 2));
    // The outermost transform comes first, and a null entry is passed over. The point (1, 0, 0)
    // goes through `inner` to (1, 0, 2), then through `outer` to (12, 1, 0), because local z turns
    // into x and local x into y.
    const std::vector<std::shared_ptr<KrTransform>> path{outer, nullptr, inner};
    const auto world = KrTransform::transformPointsUsing({{0, 0, 0}, {1, 0, 0}}, path);
    expectNear(world[0], {12, 0, 0}, 1e-5);
    expectNear(world[1], {12, 1, 0}, 1e-5);
    const auto back = KrTransform::inverseTransformPointsUsing(world, path);
    expectNear(back[0], {0, 0, 0}, 1e-5);
    expectNear(back[1], {1, 0, 0}, 1e-5);
}

TEST_F(TransformMaths, MatrixWorkLeavesTheModelViewMatrixAsItWas)
{
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    // The matrix starts away from the identity, so that a stray reset to the identity would show
    // up as a difference.
    Opengl.translate(Point3D(3, 4, 5));
    const KrFloatMatrix before(Opengl.getModelViewMatrix());
    auto transform = std::make_shared<KrTransform>();
    transform->position(Point3D(1, 1, 1));
    // The results of these calls are dropped; what matters is that computing them leaves the
    // current matrix alone.
    transform->matrix();
    KrFloatMatrix::rotateAboutBy({0, 0, 1}, 30);
    KrFloatMatrix::identity().multiplyBy(KrFloatMatrix::identity());
    EXPECT_EQ(KrFloatMatrix(Opengl.getModelViewMatrix()), before);
    // Leaves the identity behind, so the translation does not carry over into later work on the
    // same stack.
    Opengl.loadIdentity();
}

TEST_F(TransformMaths, ChangesAnnounceThemselvesOnceWhenSuppressed)
{
    auto transform = std::make_shared<KrTransform>();
    auto counter = std::make_shared<ChangeCounter>();
    transform->whenSendTo(KrTransform::changedEvent, &ChangeCounter::changed, counter);
    transform->position(Point3D(1, 0, 0));
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->last, transform);

    // Three position changes, one of them in a nested use, end in a single announcement when the
    // outermost use finishes, taking the count from 1 to 2.
    transform->suppressChangeNotificationDuring([&] {
        transform->position(Point3D(2, 0, 0));
        transform->suppressChangeNotificationDuring([&] { transform->position(Point3D(3, 0, 0)); });
        EXPECT_EQ(counter->count, 1) << "a nested use announces nothing";
        transform->position(Point3D(4, 0, 0));
    });
    EXPECT_EQ(counter->count, 2);
    EXPECT_FALSE(transform->notificationSuppressed());
    expectNear(transform->transformPoint({}), {4, 0, 0}, 1e-5);
}

TEST_F(TransformMaths, MovingAndRotatingChangeTheMatrix)
{
    auto transform = std::make_shared<KrTransform>();
    transform->moveBy({1, 2, 3});
    transform->moveBy({1, 0, 0});
    expectNear(transform->transformPoint({}), {2, 2, 3}, 1e-5);
    // A quarter turn about y carries forward from z to x. The position stays (2, 2, 3), so local
    // (0, 0, 1) lands at (3, 2, 3).
    transform->rotateAboutBy({0, 1, 0}, 90);
    expectNear(transform->orientation()->forwardVector(), {1, 0, 0}, 1e-5);
    expectNear(transform->transformPoint({0, 0, 1}), {3, 2, 3}, 1e-5);
}

TEST(Orientation, ForwardAndUpAreNormalisedAndMadePerpendicular)
{
    // Forward is shortened to length 1 and keeps its direction; up gives way, losing its part
    // along forward, so (0, 1, 1) becomes (0, 1, 0).
    const KrOrientation orientation({0, 0, 2}, {0, 1, 1});
    EXPECT_EQ(orientation.forwardVector(), Point3D(0, 0, 1));
    expectNear(orientation.upVector(), {0, 1, 0}, 1e-12);
    // A default orientation looks along x, unlike that of a new transform, which looks along z.
    const KrOrientation fresh;
    EXPECT_EQ(fresh.forwardVector(), Point3D(1, 0, 0));
    EXPECT_EQ(fresh.upVector(), Point3D(0, 1, 0));
    EXPECT_EQ(KrOrientation({0, 0, 1}, {0, 1, 0}).leftVector(), Point3D(1, 0, 0));
    // Both vectors flip, so left, their cross product, stays as it was.
    EXPECT_EQ(*KrOrientation({0, 0, 1}, {0, 1, 0}).negated(), KrOrientation({0, 0, -1}, {0, -1, 0}));
}

TEST(Orientation, Printing)
{
    const KrOrientation orientation({0, 0, 1}, {0, 1, 0});
    std::ostringstream out;
    out << orientation;
    EXPECT_EQ(out.str(), "(0@0@1 up: 0@1@0)");
    EXPECT_EQ(orientation.shortPrintString(1), "0.0 @ 0.0 @ 1.0 up: 0.0 @ 1.0 @ 0.0");
}

TEST_F(TransformMaths, RotatingAnOrientationTurnsForwardAndUp)
{
    KrOrientation orientation({1, 0, 0}, {0, 0, 1});
    // Up lies on the axis of rotation and so does not move.
    orientation.rotateAboutBy({0, 0, 1}, 90);
    expectNear(orientation.forwardVector(), {0, 1, 0}, 1e-5);
    expectNear(orientation.upVector(), {0, 0, 1}, 1e-5);
}

TEST(FloatMatrix, ElementsAreColumnMajorAndCountedFromOne)
{
    KrFloatMatrix matrix;
    matrix.atRowColumnPut(2, 3, 7.5);
    // Counted from zero the place is (3 - 1) * 4 + (2 - 1) = 9.
    EXPECT_EQ(matrix.elements()[9], 7.5f) << "row 2, column 3 is element 10 of 16";
    matrix.atColumnPutPoint3D(4, {1, 2, 3});
    EXPECT_EQ(matrix.atRowColumn(3, 4), 3.0f);
    // The point fills the first column, with 1 in row 4 so that translations apply to it.
    EXPECT_EQ(KrFloatMatrix::fromPoint({4, 5, 6}).asPoint3D(), Point3D(4, 5, 6));
    EXPECT_EQ(KrFloatMatrix::fromPoint({4, 5, 6}).atRowColumn(4, 1), 1.0f);
    // A default matrix is not the identity; start from identity() when one is needed.
    EXPECT_FALSE(KrFloatMatrix().isIdentity());
    EXPECT_TRUE(KrFloatMatrix::identity().isIdentity());
}

TEST(FloatMatrix, PrintsFourTabSeparatedRows)
{
    const std::string text = KrFloatMatrix::identity().printStringFormatted();
    // Each element is followed by a tab, the last of a row included, and rows end in CR LF.
    EXPECT_EQ(text, "1.0\t0.0\t0.0\t0.0\t\r\n0.0\t1.0\t0.0\t0.0\t\r\n0.0\t0.0\t1.0\t0.0\t\r\n0.0\t0.0\t0.0\t1.0\t\r\n");
    std::ostringstream out;
    out << KrFloatMatrix::identity();
    EXPECT_EQ(out.str(), "KrFloatMatrix\n" + text);
}

TEST_F(TransformMaths, ProductsAndRotationsOnTheMatrixStack)
{
    const KrFloatMatrix rotation = KrFloatMatrix::rotateAboutBy({0, 0, 1}, 90);
    expectNear(rotation.transformPoint({1, 0, 0}), {0, 1, 0}, 1e-5);
    const KrFloatMatrix twice = rotation.multiplyBy(rotation);
    // Two quarter turns make a half turn, so x goes to -x.
    expectNear(twice.transformPoint({1, 0, 0}), {-1, 0, 0}, 1e-5);
    const auto points = twice.transformPoints({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    ASSERT_EQ(points.size(), 3u);
    expectNear(points[1], {0, -1, 0}, 1e-5);
    expectNear(points[2], {0, 0, 1}, 1e-5);
    // The doubles are the stored floats widened, so exact equality holds despite the rounding in
    // the rotation.
    EXPECT_EQ(rotation.asDOUBLEArray()[4], static_cast<double>(rotation.elements()[4]));
}

} // namespace
