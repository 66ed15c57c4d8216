#include "foundation/KrError.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrRenderingContext.h"
#include "testing/ExpectNear.h"
#include "view/KrFrustum.h"
#include "testing/ViewTesting.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

class CameraTest : public ViewTest {};

TEST_F(CameraTest, ANewPerspectiveCameraLooksAtTheOriginFromItsStartingPlace)
{
    const auto fresh = SgPerspectiveCamera::create();
    EXPECT_EQ(fresh->position(), Point3D(0, 5, 20));
    expectNear(fresh->orientation()->forwardVector(), Point3D(0, -5, -20).normalized(), 1e-12);
    EXPECT_DOUBLE_EQ(fresh->fieldOfView(), 30);
    EXPECT_DOUBLE_EQ(fresh->nearPlane(), 1);
    EXPECT_DOUBLE_EQ(fresh->farPlane(), 1000);
    EXPECT_TRUE(fresh->backgroundColor()->isSameAs(*KrRgb::black()));
    EXPECT_EQ(fresh->view(), nullptr);
    EXPECT_EQ(fresh->frustum(), nullptr);
    EXPECT_FALSE(fresh->hasPrivateNodes());
}

TEST_F(CameraTest, TheWorldSwitchesToACameraInItsOwnContext)
{
    const auto added = world->addDefaultCamera<SgPerspectiveCamera>();
    EXPECT_TRUE(added->isNamed("defaultCamera"));
    EXPECT_EQ(added->parent(), world->cameraSwitch().get());
    added->view(presenter->view());
    KrRenderingContext::makeContextCurrent(KrRenderingContext::defaultContext());
    world->switchToCamera(added);
    EXPECT_EQ(world->currentCamera(), added);
    EXPECT_EQ(KrRenderingContext::currentContext(), presenter->view()->renderingContext());
    EXPECT_THROW(world->switchToCamera(SgPerspectiveCamera::create()), KrError) << "not in the switch";
}

TEST_F(CameraTest, AClosedViewIsNotTakenAndAnOpenOneIsKept)
{
    const auto closed = KrOpenglView::create();
    camera->view(closed);
    EXPECT_EQ(camera->view(), nullptr);
    camera->view(presenter->view());
    camera->view(closed);
    camera->view(nullptr);
    EXPECT_EQ(camera->view(), presenter->view()) << "a camera keeps rendering into its last open view";
}

TEST_F(CameraTest, TheProjectionIsGluPerspectiveOfTheViewsAspectRatio)
{
    presenter->view()->resize(640, 480);
    frame();
    ASSERT_TRUE(camera->lastAspectRatio());
    EXPECT_EQ(*camera->lastAspectRatio(), 640 / 480.0f);
    camera->makeContextCurrent();
    camera->renderBasic();
    const KrGlMatrix projection = Opengl.getProjectionMatrix();
    const double cotangent = 1 / std::tan(15 * std::numbers::pi / 180);
    EXPECT_NEAR(projection[0], cotangent / (640 / 480.0f), 1e-5);
    EXPECT_NEAR(projection[5], cotangent, 1e-5);
    EXPECT_NEAR(projection[10], -1001.0 / 999.0, 1e-5);
    EXPECT_NEAR(projection[14], -2000.0 / 999.0, 1e-5);
    EXPECT_EQ(Opengl.getViewportArray(), (std::array<GLint, 4>{0, 0, 640, 480}));
}

TEST_F(CameraTest, TheViewingMatrixTurnsTheCamerasForwardIntoTheEyesMinusZ)
{
    camera->position({3, -2, 5});
    camera->lookAtUp({4, 1, 0}, {0, 0, 1});
    frame();
    camera->makeContextCurrent();
    camera->renderBasic();
    const Point3D eye = camera->position();
    expectNear(Opengl.transformPoint(eye), Point3D(0, 0, 0), 1e-5);
    expectNear(Opengl.transformPoint(eye + camera->orientation()->forwardVector()), Point3D(0, 0, -1), 1e-5);
    expectNear(Opengl.transformPoint(eye + camera->orientation()->upVector()), Point3D(0, 1, 0), 1e-5);
    expectNear(Opengl.transformPoint(eye + camera->orientation()->rightVector()), Point3D(1, 0, 0), 1e-5);
}

/// A 640 x 480 view through a camera at the origin looking along +z, up +y.
class FrustumTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camera->position({0, 0, 0});
        camera->orientation(KrOrientation::create({0, 0, 1}, {0, 1, 0}));
        presenter->view()->resize(640, 480);
        frame();
    }
};

TEST_F(FrustumTest, ContainsWhatLiesBetweenTheSixPlanes)
{
    const auto& frustum = camera->frustum();
    ASSERT_NE(frustum, nullptr);
    // At the near plane hn = 0.26795 and wn = 0.35727.
    const struct {
        Point3D point;
        bool inside;
    } cases[] = {
        {{0, 0, 5}, true},      {{0, 0, 1}, true},       {{0, 0, 1000}, true},  {{0.3, 0, 1}, true},
        {{0, 0.26, 1}, true},   {{-0.3, -0.26, 1}, true}, {{0, 0, 0.5}, false}, {{0, 0, 1000.5}, false},
        {{0.4, 0, 1}, false},   {{-0.4, 0, 1}, false},   {{0, 0.27, 1}, false}, {{0, -0.27, 1}, false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(frustum->containsPoint(point), inside) << point;
}

TEST_F(FrustumTest, ItsFaceNormalsPointIntoTheVolume)
{
    const auto& geometry = camera->frustum()->geometry();
    ASSERT_EQ(geometry->vertices().size(), 8u);
    ASSERT_EQ(geometry->faces().size(), 6u);
    const Point3D inside(0, 0, 500);
    for (const auto& [normal, onPlane] : camera->frustum()->worldPlanes())
        EXPECT_GT((inside - onPlane).dotProduct(normal), 0) << normal;
}

TEST_F(FrustumTest, ItsPlanesFollowTheCameraAndItIsRebuiltOnlyForANewAspectRatio)
{
    const auto first = camera->frustum();
    camera->position({0, 0, 10});
    EXPECT_FALSE(first->containsPoint({0, 0, 5}));
    EXPECT_TRUE(first->containsPoint({0, 0, 15}));

    presenter->view()->resize(320, 240);
    frame();
    EXPECT_EQ(camera->frustum(), first) << "the same aspect ratio";
    presenter->view()->resize(300, 300);
    frame();
    EXPECT_NE(camera->frustum(), first);
    EXPECT_DOUBLE_EQ(camera->frustum()->aspectRatio(), 1);

    // A transform object of its own takes the frustum along.
    auto moved = std::make_shared<KrTransform>();
    moved->position(Point3D(0, 0, -10));
    camera->transform(moved);
    EXPECT_TRUE(camera->frustum()->containsPoint({0, 0, -5}));
    EXPECT_FALSE(camera->frustum()->containsPoint({0, 0, -15}));
}

TEST_F(CameraTest, MapsTheWorldToTheWindowAndBack)
{
    frame();
    const Point2D centre = camera->mapWorldToMsWindow({0, 0, 0});
    EXPECT_NEAR(centre.x, width / 2.0, 1e-6);
    EXPECT_NEAR(centre.y, height / 2.0, 1e-6);
    const Point2D up = camera->mapWorldToMsWindow({0, 1, 0});
    EXPECT_NEAR(up.x, width / 2.0, 1e-6);
    EXPECT_LT(up.y, height / 2.0) << "y grows downward in the window";
    const Point2D glUp = camera->mapWorldToWindow({0, 1, 0});
    EXPECT_NEAR(glUp.y, height - up.y, 1e-9);

    // The window point of a world point lies on the line between the world
    // points under it on the near and the far plane.
    for (const Point3D world : {Point3D(1, 2, -3), Point3D(-2.5, 0.5, 4), Point3D(0.25, -1, 0)}) {
        const Point2D window = camera->mapWorldToMsWindow(world);
        const Point3D nearPoint = camera->mapWindowToWorld({window.x, window.y, 0});
        const Point3D farPoint = camera->mapWindowToWorld({window.x, window.y, 1});
        EXPECT_NEAR(nearPoint.z(), 10 - camera->nearPlane(), 1e-3);
        const Point3D along = (farPoint - nearPoint).normalized();
        const Point3D offLine = (world - nearPoint) - along * (world - nearPoint).dotProduct(along);
        EXPECT_LT(offLine.r(), 1e-3) << world;
        const Point2D back = presenter->mapWorldToMsWindow(presenter->mapWindowToWorld(window));
        EXPECT_NEAR(back.x, window.x, 1e-3);
        EXPECT_NEAR(back.y, window.y, 1e-3);
    }
}

TEST_F(CameraTest, AShapeIsDrawnWhereTheMappingSaysOnTheBackgroundColour)
{
    camera->backgroundColor(KrRgb::primaryBlue());
    const Point3D place(2.5, 1.5, 0);
    addSphere(place, KrRgb::primaryRed(), 0.3);
    const Frame picture = frame();
    const Point2D window = presenter->mapWorldToMsWindow(place);
    EXPECT_EQ(picture.at(window.x, window.y), red);
    EXPECT_GT(window.x, width / 2.0 + 20);
    EXPECT_LT(window.y, height / 2.0 - 10);
    const Point2D mirrored{width - window.x, height - window.y};
    EXPECT_EQ(picture.at(mirrored.x, mirrored.y), blue);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
        EXPECT_EQ(picture.at(x, y), blue) << "corner " << x << "," << y;
}

// Inside a closed room the background cannot show, so the camera clears the
// depth alone: the colour of the frame before stays where nothing is drawn.
// The camera (at (0, 0, 10), near plane 1) must stand more than twice the
// near plane inside every side.
TEST_F(CameraTest, ACameraInsideItsEnclosureClearsTheDepthOnly)
{
    struct Case {
        const char* what;
        std::optional<std::pair<Point3D, Point3D>> enclosure;
        bool clearsColour;
    };
    const Case cases[] = {
        {"no enclosure", std::nullopt, true},
        {"well inside", std::pair{Point3D(-5, -5, -5), Point3D(5, 5, 12.5)}, false},
        {"a side 2 away, the margin", std::pair{Point3D(-5, -5, -5), Point3D(5, 5, 12)}, true},
        {"a side 1.9 away on x", std::pair{Point3D(-1.9, -5, -5), Point3D(5, 5, 13)}, true},
        {"outside", std::pair{Point3D(-5, -5, -5), Point3D(5, 5, 5)}, true},
    };
    for (const Case& c : cases) {
        camera->removeEnclosure();
        camera->backgroundColor(KrRgb::primaryBlue());
        frame();
        ASSERT_EQ(frame().at(0, 0), blue);
        if (c.enclosure)
            camera->enclosure(c.enclosure->first, c.enclosure->second);
        camera->backgroundColor(KrRgb::primaryRed());
        // Drawn twice, so that both buffers hold the frame whatever the swap leaves.
        frame();
        EXPECT_EQ(frame().at(0, 0), c.clearsColour ? red : blue) << c.what;
    }
}

TEST_F(CameraTest, TheLightAtTheCameraLightsTheFacesTurnedToIt)
{
    addSphere({0, 0, 0}, KrRgb::white(), 3);
    const auto light = addLightAtCamera();
    const Rgb facing = frame().at(width / 2, height / 2);
    light->position({0, 0, -10});
    const Rgb turnedAway = frame().at(width / 2, height / 2);
    EXPECT_GT(facing[0], 200) << "diffuse light head on, plus the ambient light";
    EXPECT_EQ(facing[0], facing[2]) << "white light on a white sphere";
    EXPECT_LT(turnedAway[0], 80) << "the ambient light alone";
    EXPECT_GT(turnedAway[0], 0);

    light->rgbColor(KrRgb::primaryRed());
    light->position(camera->position());
    const Rgb redLight = frame().at(width / 2, height / 2);
    EXPECT_GT(redLight[0], 200);
    EXPECT_LT(redLight[1], 80);
}

TEST_F(CameraTest, ALightSitsAtItsNodesPlaceOrShinesAlongItsForwardVector)
{
    const auto light = SgLight::create();
    light->lightNumber(3);
    light->position({1, 2, 3});
    light->rgbColor(std::make_shared<KrRgb>(0.5, 0.25, 1));
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    GLfloat position[4] = {}, diffuse[4] = {};
    light->renderBasic();
    glGetLightfv(GL_LIGHT3, GL_POSITION, position);
    glGetLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
    EXPECT_EQ(std::vector<GLfloat>(position, position + 4), (std::vector<GLfloat>{1, 2, 3, 1}));
    EXPECT_EQ(std::vector<GLfloat>(diffuse, diffuse + 4), (std::vector<GLfloat>{0.5, 0.25, 1, 1}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));

    light->directional(true);
    light->orientation(KrOrientation::create({0, 0, -1}, {0, 1, 0}));
    light->renderBasic();
    glGetLightfv(GL_LIGHT3, GL_POSITION, position);
    EXPECT_NEAR(position[0], 0, 1e-6);
    EXPECT_NEAR(position[1], 0, 1e-6);
    EXPECT_NEAR(position[2], 1, 1e-6) << "light from above";
    EXPECT_EQ(position[3], 0);
}

TEST_F(CameraTest, OnlyPrivateNodesAreAllowed)
{
    const auto sphere = addSphere({0, 0, 0}, KrRgb::primaryRed());
    EXPECT_FALSE(camera->isAllowedToRender(*sphere));
    sphere->limitContexts(true);
    EXPECT_TRUE(frame().isBackground(width / 2, height / 2)) << "limited to cameras that list it";
    camera->privateNodes().push_back(sphere);
    EXPECT_TRUE(camera->isAllowedToRender(*sphere));
    EXPECT_EQ(frame().at(width / 2, height / 2), red);
}

TEST_F(CameraTest, ACameraWithoutAViewCannotSetUpItsView)
{
    const auto lonely = SgPerspectiveCamera::create();
    try {
        lonely->renderBasic();
        FAIL() << "no view";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "camera has no view");
    }
}

TEST_F(CameraTest, ACameraWithoutAnOrientationIsAnErrorNotACrash)
{
    frame();
    camera->orientation(nullptr);
    const struct {
        const char* call;
        std::function<void()> run;
    } calls[] = {
        {"a frame", [&] { frame(); }},
        {"mapping to the window", [&] { presenter->mapWorldToWindow({0, 0, 0}); }},
        {"mapping to the world", [&] { presenter->mapWindowToWorld({1, 1}); }},
    };
    for (const auto& c : calls) {
        try {
            c.run();
            ADD_FAILURE() << c.call << ": no error";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "camera has no orientation") << c.call;
        }
    }
}

} // namespace
