/*
 * Picks at chosen window points of small scenes and checks which shapes, faces, edges and vertices
 * are reported, and in what order. A test places shapes in the fixture's world, turns a world
 * position into a window point, picks there and compares the result with the shapes it placed.
 * Where exact pixels matter, the test first examines an ordinary frame, so that a misplaced shape
 * is not mistaken for a picking error. Other tests cover the table of renderers behind the
 * picking, the numbering of identifiers, the render lock and a closed view.
 */
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "interaction/SgQuadricShapeIdRenderer.h"
#include "interaction/SgVertexShapeIdRenderer.h"
#include "interaction/tests/PickTesting.h"
#include "scene/SgSwitchNode.h"
#include "shapes/SgCylinder.h"
#include "shapes/SgLine.h"
#include "shapes/SgPart.h"
#include "shapes/SgPointGroup.h"
#include "view/KrGenericRenderer.h"
#include "view/KrGraphRootRenderer.h"
#include "view/SgPartRenderer.h"
#include "view/SgSwitchOperation.h"
#include "platform/gui/GlWindow.h"
#include "view/KrRenderSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <typeindex>

namespace {

using Shapes = std::vector<std::shared_ptr<SgShape>>;

TEST(PickingTable, DrawsShapesByTheirIdentifiersAndLeavesLightsOut)
{
    const auto detector = SgHitDetector::create();
    const auto& manager = detector->pickManager();
    EXPECT_TRUE(manager->ignoreAttributes());
    EXPECT_FALSE(manager->useDisplayLists());
    // An empty renderer means the table must have no operation for that node.
    const struct {
        std::shared_ptr<SgSceneGraphNode> node;
        std::optional<std::type_index> renderer;
    } cases[] = {
        {std::make_shared<SgDefaultWorld>(), typeid(KrGraphRootRenderer)},
        {SgPart::create(), typeid(SgPartRenderer)},
        {SgLine::create(), typeid(KrGenericRenderer)},
        {SgVertexShape::create(), typeid(SgVertexShapeIdRenderer)},
        {SgPointGroup::create(), typeid(SgVertexShapeIdRenderer)},
        {SgSphere::create(), typeid(SgQuadricShapeIdRenderer)},
        {SgCylinder::create(), typeid(SgQuadricShapeIdRenderer)},
        {SgPerspectiveCamera::create(), typeid(KrGenericRenderer)},
        {std::make_shared<SgSwitchNode>(), typeid(SgSwitchOperation)},
        {SgLight::create(), std::nullopt},
        {std::make_shared<SgGroupNode>(), std::nullopt},
    };
    for (const auto& [node, renderer] : cases) {
        const KrNodeRenderer* found = manager->operationFor(*node);
        // Applied to the object, typeid gives the class of the renderer actually registered, not
        // the base class of the pointer.
        EXPECT_EQ(found ? std::optional<std::type_index>(typeid(*found)) : std::nullopt, renderer) << node->className();
    }
    // The table must hold the very renderer the detector hands out, as setting shouldRenderShapeId
    // on another instance would not change how the manager draws meshes.
    EXPECT_EQ(manager->operationFor(*SgVertexShape::create()), detector->shapeIdRenderer().get());
}

TEST_F(PickTest, ThePickRectangleReachesThreePixelsAroundThePoint)
{
    const auto detector = SgHitDetector::create();
    EXPECT_EQ(detector->pickSize(), (Point2D{4, 4}));
    detector->pickPoint({10, 20});
    // The far sides are exclusive: the rectangle from 7 to 13 covers pixels 7 to 12, six in each
    // direction.
    EXPECT_EQ(detector->pickRectangle(), (KrRectangle{{7, 17}, {13, 23}}));
}

TEST_F(PickTest, FindsEachShapeAtItsProjectedCentreAndNothingOnTheBackground)
{
    const auto sphere = addSphere({-3, 0, 0}, KrRgb::primaryRed(), 0.8);
    const auto mesh = addMesh(octahedron(), {0, 0, 0});
    mesh->scale(0.6);
    // Turned so that the camera sees its side: its axis runs from y = 0.5 to y = -0.5.
    auto cylinder = SgCylinder::create();
    // Turning by 90 degrees about x takes the direction (0, 0, 1) to (0, -1, 0), so an axis along
    // z comes to point down. Starting from y = 0.5 puts the middle of the side at (3, 0, 0), where
    // it is picked below.
    cylinder->rotateAboutBy({1, 0, 0}, 90);
    cylinder->position({3, 0.5, 0});
    world->addChild(cylinder);
    presenter->renderScene();

    const auto onSphere = pickAt(windowPointOf(sphere->worldPosition()));
    // Asserted, since the next lines use the first entry.
    ASSERT_EQ(onSphere->qualifiedComponents().size(), 1u) << "a quadric, no component";
    EXPECT_EQ(onSphere->qualifiedComponents()[0]->shape(), sphere);
    EXPECT_EQ(onSphere->qualifiedComponents()[0]->component(), nullptr);

    // The centre of the face turned to the camera.
    const auto onMesh = pickAt(windowPointOf({0.3, 0.3, 0.3}));
    ASSERT_TRUE(onMesh->notEmpty());
    EXPECT_EQ(shapesIn(*onMesh), Shapes{mesh}) << "one entry per component, all with the mesh";
    // Just one face, so the point is far enough from the neighbouring faces for the pick block not
    // to reach them.
    EXPECT_EQ(onMesh->qualifiedFaces().size(), 1u);

    const auto onCylinder = pickAt(windowPointOf({3, 0, 0}));
    EXPECT_EQ(shapesIn(*onCylinder), Shapes{cylinder});

    EXPECT_TRUE(pickAt(5, 5)->isEmpty());
    EXPECT_TRUE(pickAt(width / 2.0, height - 5.0)->isEmpty());
}

TEST_F(PickTest, FindsTheFaceTheEdgeAndTheVertexUnderThePointer)
{
    const auto shape = addMesh(twoSquares());
    const auto geometry = shape->vertexGeometry();
    const auto& left = geometry->faces()[0];
    // The left square's second edge, from (0, -1, 0) to (0, 1, 0), is the one both squares share.
    const auto& shared = left->edges()[1];
    // Makes sure the edge chosen by index really is the shared one; the counts below depend on it.
    ASSERT_EQ(geometry->facesWithEdge(*shared).size(), 2u);
    const auto& corner = geometry->vertices()[2];  // (0, 1, 0), an end of the shared edge

    const auto inFace = pickAt(windowPointOf({-1, 0, 0}));
    // The middle of the square is more than three pixels from its edges and vertices, so the face
    // stands alone.
    ASSERT_EQ(inFace->qualifiedComponents().size(), 1u);
    EXPECT_EQ(inFace->qualifiedComponents()[0]->component(), left);

    const auto onEdge = pickAt(windowPointOf({0, 0, 0}));
    ASSERT_FALSE(onEdge->qualifiedComponents().empty());
    EXPECT_EQ(onEdge->qualifiedComponents()[0]->component(), shared) << "the nearest first";
    EXPECT_EQ(onEdge->qualifiedEdges().size(), 1u);
    EXPECT_EQ(onEdge->qualifiedVertices().size(), 0u);
    // The edge is drawn 2 pixels wide in a block of 6, which leaves a strip of each square on
    // either side of it.
    EXPECT_EQ(onEdge->qualifiedFaces().size(), 2u);

    const auto onVertex = pickAt(windowPointOf(corner->position()));
    ASSERT_FALSE(onVertex->qualifiedVertices().empty());
    // A vertex is drawn last and 8 pixels wide, so it can hide the edges and faces in the whole
    // block. That is why nothing is asked about them here.
    EXPECT_EQ(onVertex->qualifiedComponents()[0]->component(), corner);
    EXPECT_EQ(onVertex->qualifiedVertices().size(), 1u);
    EXPECT_EQ(shapesIn(*onVertex), Shapes{shape});
}

TEST_F(PickTest, PicksOnTheFirstAndLastRowsAndColumnsOfTheViewWithinThreePixels)
{
    // One-pixel strips along the four sides, each away from the corners.
    const double w = width, h = height;
    // Each quad reaches 10 pixels beyond the view, so that its strip lies flush with the border;
    // only the one row or column inside can be seen.
    const auto top = addQuadCovering(w / 4, -10, 3 * w / 4, 1);
    const auto bottom = addQuadCovering(w / 4, h - 1, 3 * w / 4, h + 10);
    const auto leftSide = addQuadCovering(-10, h / 4, 1, 3 * h / 4);
    const auto rightSide = addQuadCovering(w - 1, h / 4, w + 10, 3 * h / 4);
    const Frame shown = frame();
    // The strips must be exactly one pixel thick, or the distances below would be off. For each
    // side, the outermost pixel is covered and the next one is background.
    ASSERT_FALSE(shown.isBackground(w / 2, 0));
    ASSERT_TRUE(shown.isBackground(w / 2, 1));
    ASSERT_FALSE(shown.isBackground(w / 2, h - 1));
    ASSERT_TRUE(shown.isBackground(w / 2, h - 2));
    ASSERT_FALSE(shown.isBackground(0, h / 2));
    ASSERT_TRUE(shown.isBackground(1, h / 2));
    ASSERT_FALSE(shown.isBackground(w - 1, h / 2));
    ASSERT_TRUE(shown.isBackground(w - 2, h / 2));

    // A null shape stands for a pick that must find nothing.
    struct Case {
        double x, y;
        std::shared_ptr<SgVertexShape> found;
    };
    // The block read is the pixels from (x - 3, y - 3) to (x + 2, y + 2).
    for (const Case& c : std::vector<Case>{{w / 2, 0, top},
                                           {w / 2, 3, top},
                                           {w / 2, 4, nullptr},
                                           {w / 2, h - 1, bottom},
                                           {w / 2, h - 3, bottom},
                                           {w / 2, h - 4, nullptr},
                                           {0, h / 2, leftSide},
                                           {3, h / 2, leftSide},
                                           {4, h / 2, nullptr},
                                           {w - 1, h / 2, rightSide},
                                           {w - 3, h / 2, rightSide},
                                           {w - 4, h / 2, nullptr}}) {
        // At y = 3 the block holds rows 0 to 5 and touches the top strip; at y = 4 it holds rows 1
        // to 6 and misses it. At the far side it reaches one pixel less: y = h - 3 ends on row h -
        // 1, y = h - 4 on row h - 2. Near a border part of the block lies outside the view, which
        // must not disturb the result.
        const auto found = pickAt(c.x, c.y);
        EXPECT_EQ(shapesIn(*found), c.found ? Shapes{c.found} : Shapes{}) << "at " << c.x << "," << c.y;
    }
}

TEST_F(PickTest, APickLeavesTheShownFrameAsItWas)
{
    addSphere({0, 0, 0}, KrRgb::primaryRed(), 2);
    presenter->view()->show();
    // The event loop needs time to bring the window up before a frame is drawn, and again
    // afterwards for that frame to appear.
    runEventLoopFor(300);
    presenter->renderScene();
    runEventLoopFor(100);
    // What the window system shows of the view.
    const auto before = presenter->view()->window().grabShown();
    ASSERT_EQ(before.width, width);
    // Proves that the sphere is really on show, so that the comparison below is not between two
    // empty grabs.
    EXPECT_EQ(pixelOf(before.rgbRowsFromBottom, width, width / 2, height / 2), red);
    ASSERT_TRUE(pickAt(width / 2.0, height / 2.0)->notEmpty());
    // Gives a buffer swapped by mistake time to reach the screen before the second grab.
    runEventLoopFor(100);
    const auto after = presenter->view()->window().grabShown();
    // Compared inside EXPECT_TRUE so that a failure does not print the pixel arrays.
    EXPECT_TRUE(before.rgbRowsFromBottom == after.rgbRowsFromBottom) << "the pick drew into the back buffer only";
}

TEST_F(PickTest, AShapeWithinThreePixelsOfThePointerIsFoundAndTheNearestComesFirst)
{
    const auto ball = addSphere({0, 0, 1}, KrRgb::primaryRed(), 1);
    const auto floor = addQuadCovering(-10, -10, width + 10, height + 10);
    presenter->renderScene();
    // The first pixel right of the ball on the middle row.
    const Frame shown = frame();
    const double y = height / 2.0;
    double x = width / 2.0;
    // Walks right from the centre until the colour changes, so the last pixel of the ball is x -
    // 1.
    while (shown.at(x, y) == red)
        ++x;
    // The block starts at x + 2 - 3 = x - 1 and just includes the ball. Nearest means nearest to
    // the pointer in the window: the floor comes first although the ball is in front of it.
    const auto nearEdge = pickAt(x + 2, y);
    ASSERT_EQ(shapesIn(*nearEdge), (Shapes{floor, ball})) << "the floor under the pointer, then the ball";
    EXPECT_EQ(nearEdge->qualifiedComponents().back()->component(), nullptr);
    EXPECT_TRUE(nearEdge->qualifiedFaces().size() == 1u);
    // Starting at x, the block no longer holds a pixel of the ball.
    EXPECT_EQ(shapesIn(*pickAt(x + 3, y)), Shapes{floor}) << "four pixels away";
    // On the ball, the ball comes first and ends the search: the floor is not examined.
    EXPECT_EQ(shapesIn(*pickAt(x - 2, y)), Shapes{ball});
}

TEST_F(PickTest, ShapesThatAreNotPickableOrAreDisabledAreNotFoundNorTheirChildren)
{
    const auto parent = addMesh(twoSquares());
    auto child = SgSphere::create();
    child->radius(0.3);
    // Puts the sphere in front of the left square, so that the same point hits the square once the
    // sphere is left out.
    child->position({-1, 0, 1});
    parent->addChild(child);
    const Point2D onChild = windowPointOf({-1, 0, 1});
    EXPECT_EQ(shapesIn(*pickAt(onChild)), Shapes{child}) << "a shape below a mesh is found like any other";

    parent->isPickable(false);
    EXPECT_TRUE(pickAt(onChild)->isEmpty());
    // Made pickable again before it is disabled, so that each flag is tested alone.
    parent->isPickable(true);
    parent->disable();
    EXPECT_TRUE(pickAt(onChild)->isEmpty());
    parent->enable();
    child->isPickable(false);
    // With only the child left out, the pick goes through to the parent behind it.
    EXPECT_EQ(shapesIn(*pickAt(onChild)), Shapes{parent});
}

TEST_F(PickTest, ALineIsNotTakenForTheShapeDrawnBeforeIt)
{
    // A mesh's faces are drawn in their identifiers' colours, the last left current.
    const auto mesh = addQuadCovering(0, 0, 20, 20);
    // The picking table gives a line the generic renderer, which is not one of the identifier
    // renderers. Drawn in whatever colour is current, the line would be reported as the mesh.
    const auto line = SgLine::create();
    line->startPoint(Point3D(-3, 0, 0));
    line->stopPoint(Point3D(3, 0, 0));
    world->addChild(line);
    ASSERT_NE(frame().at(windowPointOf({1, 0, 0}).x, windowPointOf({1, 0, 0}).y), black) << "the line shows";
    EXPECT_TRUE(pickAt(windowPointOf({1, 0, 0}))->isEmpty());
    // Shows that the mesh can still be picked, so the empty result above is not a pick that failed
    // altogether.
    EXPECT_EQ(shapesIn(*pickAt(10, 10)), Shapes{mesh});
}

TEST_F(PickTest, TheBackgroundReadsAsNothingWhateverTheCamerasColour)
{
    // If a pick cleared to the camera's colour, empty pixels would read as the sphere's
    // identifier.
    camera->backgroundColor(std::make_shared<KrRgb>(8 / 255.0, 0, 0));
    addSphere({0, 0, 0}, KrRgb::primaryRed(), 1);
    EXPECT_TRUE(pickAt(5, 5)->isEmpty()) << "the colour of identifier 1, the sphere";
}

TEST_F(PickTest, ThePickTakesTheRenderLock)
{
    const auto sphere = addSphere({0, 0, 0}, KrRgb::primaryRed(), 2);
    const auto lock = KrOpenglPresenter::renderSemaphore();
    // Held by this thread, as inside a frame: nothing is picked, and nothing waits for ever.
    ASSERT_TRUE(lock->wait());
    EXPECT_TRUE(pickAt(width / 2.0, height / 2.0)->isEmpty());
    lock->signal();

    // Held by another thread: the pick waits for it.
    std::atomic<bool> released = false;
    std::atomic<bool> taken = false;
    std::thread holder([&] {
        lock->wait();
        // Set only once the lock is held, so the main thread cannot start its pick too early.
        taken = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Set before the signal: a pick that waited for the lock is then certain to see it as
        // true.
        released = true;
        lock->signal();
    });
    while (!taken)
        std::this_thread::yield();
    const auto found = pickAt(width / 2.0, height / 2.0);
    // An ASSERT here could leave the test before join, and destroying a thread that is still
    // joinable ends the program.
    EXPECT_TRUE(released) << "the pick waited for the frame";
    holder.join();
    EXPECT_EQ(shapesIn(*found), Shapes{sphere});
}

TEST_F(PickTest, ComponentsTakeIdentifiersInOrderFacesThenEdgesThenVertices)
{
    const auto shape = addMesh(twoSquares());
    presenter->renderScene();
    // Uses a detector of its own instead of pickAt, because the id map has to be examined after
    // the pick. The presenter and the point must be set before execute.
    const auto detector = SgHitDetector::create();
    detector->presenter(presenter);
    detector->pickPoint(windowPointOf({-1, 0, 0}));
    detector->execute();
    const auto& ids = detector->pickManager()->idMap();
    const auto geometry = shape->vertexGeometry();
    // The map holds one entry for each identifier of the last drawing: two faces, the edges and
    // six vertices.
    ASSERT_EQ(ids.size(), 2u + geometry->edges().size() + 6u) << "the last drawing was the mesh's components";
    // Identifiers start at 1 but the map at 0: the first edge has identifier 3 and is found at
    // index 2.
    EXPECT_EQ(ids[0], geometry->faces()[0]);
    EXPECT_EQ(ids[2], geometry->edges()[0]);
    EXPECT_EQ(ids.back(), geometry->vertices().back());
}

TEST_F(PickTest, AClosedViewPicksNothing)
{
    addSphere({0, 0, 0}, KrRgb::primaryRed(), 2);
    // Closed after the sphere is in place, so that the empty result comes from the view and not
    // from an empty scene.
    presenter->view()->close();
    EXPECT_TRUE(pickAt(width / 2.0, height / 2.0)->isEmpty());
}

} // namespace
