/*
 * Checks how picks become selections and when the selection manager announces a change. A pick
 * arrives as an ordered set of shapes paired with components; the manager keeps selected nodes and
 * qualified components in separate lists, and the tests count its announcements in an event log.
 * What a click does depends on the selection mode, on whether the shape is already selected and on
 * whether the manager is enabled. The later tests use the sets and the qualified components on
 * their own, without a manager.
 */
#include "foundation/KrError.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "interaction/KrSelectionManager.h"
#include "interaction/SgComponentSelectionSet.h"
#include "interaction/SgQualifiedComponent.h"
#include "shapes/SgSphere.h"
#include "shapes/SgVertexShape.h"
#include "testing/EventLog.h"
#include "testing/ExpectNear.h"
#include "testing/GlTestEnvironment.h"
#include "textures/KrFaceTextureMap.h"
#include "textures/KrTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// A unit square of two triangles in the plane z = 0.
std::shared_ptr<SgVertexShape> squareShape()
{
    auto geometry = KrVertexGeometry::create();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(1, 1, 0)})
        geometry->addVertexAt(p);
    // The indices count from 1, unlike the accessors used in the tests. The first face is (0,0),
    // (1,0), (0,1) and the second (1,0), (1,1), (0,1); both run counter-clockwise and share the
    // diagonal between vertices 2 and 3.
    geometry->addFaceWithVertexIndices({1, 2, 3});
    geometry->addFaceWithVertexIndices({2, 4, 3});
    geometry->componentsChanged();
    auto shape = SgVertexShape::create();
    shape->geometry(geometry);
    return shape;
}

// Offers two squares and a ball to select. The squares look alike, but squareShape builds a new
// geometry for each, so a face of one is a different object from the matching face of the other.
class Selection : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        manager = KrSelectionManager::create();
        events = std::make_shared<EventLog>();
        // Listens from before the first selection and to this one event, so the length of the log
        // is the number of announced changes.
        events->listenTo(manager, events, {std::string(KrSelectionManager::selectionsChangedEvent)});
        a = squareShape();
        b = squareShape();
        ball = SgSphere::create();
    }

    std::shared_ptr<KrVertexGeometry> geometryOf(const std::shared_ptr<SgVertexShape>& shape)
    {
        return shape->vertexGeometry();
    }
    /// What a pick under the pointer might find on `shape`: a face, an edge and a vertex, in that order.
    SgComponentSelectionSet pickOn(const std::shared_ptr<SgVertexShape>& shape)
    {
        SgComponentSelectionSet set;
        // The vertex goes in last, so when a click prefers it, that cannot come from its place in
        // the set.
        set.addShapeComponent(shape, geometryOf(shape)->faces()[1]);
        set.addShapeComponent(shape, geometryOf(shape)->edges()[2]);
        set.addShapeComponent(shape, geometryOf(shape)->vertices()[3]);
        return set;
    }
    SgComponentSelectionSet pickOnBall()
    {
        SgComponentSelectionSet set;
        // A null component stands for the whole shape, so the set names the ball without offering
        // a face, edge or vertex to select.
        set.addShapeComponent(ball, nullptr);
        return set;
    }
    std::size_t announcements() const { return events->log.size(); }

    std::shared_ptr<KrSelectionManager> manager;
    std::shared_ptr<EventLog> events;
    std::shared_ptr<SgVertexShape> a, b;
    std::shared_ptr<SgSphere> ball;
};

using Nodes = KrSelectionManager::Nodes;

// Pins the starting state the other tests build on: unless a test asks for single selection, its
// clicks work in multiple mode.
TEST_F(Selection, ANewManagerIsEmptyEnabledAndSelectsMany)
{
    EXPECT_TRUE(manager->nodes().empty());
    EXPECT_TRUE(manager->qualifiedComponents().empty());
    EXPECT_EQ(manager->selectionMode(), KrSelectionManager::SelectionMode::multiple);
    EXPECT_TRUE(manager->selectionEnabled());
    EXPECT_FALSE(manager->notificationSuppressed());
}

// A click in single mode gives two announcements, even the first one, when there was nothing to
// replace. The count therefore goes from 2 to 4 with the second click.
TEST_F(Selection, InSingleModeAClickReplacesTheSelectionAndAnnouncesTwice)
{
    manager->allowSingleSelection();
    manager->selectSingleObjectIn(pickOn(a));
    EXPECT_EQ(announcements(), 2u);
    manager->selectSingleObjectIn(pickOn(b));
    EXPECT_EQ(manager->nodes(), (Nodes{b}));
    EXPECT_TRUE(manager->qualifiedComponents().empty());
    EXPECT_EQ(announcements(), 4u);
    // A click on the selected shape selects it again rather than one of its components.
    manager->selectSingleObjectIn(pickOn(b));
    EXPECT_EQ(manager->nodes(), (Nodes{b}));
    EXPECT_TRUE(manager->qualifiedComponents().empty());
}

// The first two clicks add a shape and announce once apiece. The third hits a shape that is
// already selected, so it goes on to the component, and the fourth takes that component off again.
// The count ends at 4 while the nodes stay a and b.
TEST_F(Selection, InMultipleModeClicksAddShapesThenToggleTheComponentUnderThePointer)
{
    manager->selectSingleObjectIn(pickOn(a));
    manager->selectSingleObjectIn(pickOn(b));
    EXPECT_EQ(manager->nodes(), (Nodes{a, b}));
    EXPECT_EQ(announcements(), 2u);

    // On a selected vertex shape the vertex comes before the edge and the face.
    manager->selectSingleObjectIn(pickOn(a));
    ASSERT_EQ(manager->qualifiedComponents().size(), 1u);
    EXPECT_EQ(manager->qualifiedComponents()[0]->shape(), a);
    EXPECT_EQ(manager->qualifiedComponents()[0]->component(), geometryOf(a)->vertices()[3]);
    EXPECT_EQ(manager->vertices(), std::vector{geometryOf(a)->vertices()[3]});
    EXPECT_EQ(announcements(), 3u);

    // pickOn builds a new set on every call, so the toggle has to recognise the vertex by equal
    // shape and component, not by the identity of the qualified component.
    manager->selectSingleObjectIn(pickOn(a));
    EXPECT_TRUE(manager->qualifiedComponents().empty());
    EXPECT_EQ(manager->nodes(), (Nodes{a, b}));
    EXPECT_EQ(announcements(), 4u);
}

// By kind alone the vertex of a would win, and it also comes first in the set. Since b is the
// selected shape, the click stays with b and takes its edge.
TEST_F(Selection, AClickOnASelectedShapeTakesOnlyThatShapesComponents)
{
    manager->selectNode(b);
    // The pick found a vertex of a (not selected) and an edge of b.
    SgComponentSelectionSet set;
    set.addShapeComponent(a, geometryOf(a)->vertices()[0]);
    set.addShapeComponent(b, geometryOf(b)->edges()[0]);
    manager->selectSingleObjectIn(set);
    EXPECT_EQ(manager->nodes(), (Nodes{b}));
    EXPECT_EQ(manager->edges(), std::vector{geometryOf(b)->edges()[0]});
    EXPECT_TRUE(manager->vertices().empty());
}

// The first click selects the ball. The second finds it selected but has no component to toggle,
// so the selection stays as it is while the count still rises to 2.
TEST_F(Selection, AClickOnASelectedShapeWithoutComponentsChangesNothingButAnnounces)
{
    manager->selectSingleObjectIn(pickOnBall());
    manager->selectSingleObjectIn(pickOnBall());
    EXPECT_EQ(manager->nodes(), (Nodes{ball}));
    EXPECT_EQ(announcements(), 2u);
}

TEST_F(Selection, AClickOnEmptySpaceClearsInBothModes)
{
    for (const bool single : {false, true}) {
        // A new manager for each mode keeps one pass from affecting the other.
        auto fresh = KrSelectionManager::create();
        if (single)
            fresh->allowSingleSelection();
        fresh->selectNode(a);
        // With a node and a component both selected, the empty click has to empty both lists.
        fresh->selectQualifiedComponent(SgQualifiedComponent::create(a, geometryOf(a)->faces()[0]));
        fresh->selectSingleObjectIn(SgComponentSelectionSet());
        EXPECT_TRUE(fresh->nodes().empty()) << (single ? "single" : "multiple");
        EXPECT_TRUE(fresh->qualifiedComponents().empty()) << (single ? "single" : "multiple");
    }
}

TEST_F(Selection, WhileDisabledClicksChangeNothingEvenOnEmptySpace)
{
    manager->selectNode(a);
    manager->disable();
    // Selecting a has already been announced, so the checks compare with this count and not with
    // zero.
    const auto before = announcements();
    manager->selectSingleObjectIn(pickOn(b));
    manager->selectSingleObjectIn(SgComponentSelectionSet());
    manager->selectQualifiedComponent(SgQualifiedComponent::create(a, geometryOf(a)->faces()[0]));
    EXPECT_EQ(manager->nodes(), (Nodes{a}));
    EXPECT_TRUE(manager->qualifiedComponents().empty());
    EXPECT_EQ(announcements(), before);
    // selectNode still announces, though nothing changes.
    manager->selectNode(b);
    EXPECT_EQ(manager->nodes(), (Nodes{a}));
    EXPECT_EQ(announcements(), before + 1);
    manager->enable();
    // The same click that was ignored above now adds b beside a.
    manager->selectSingleObjectIn(pickOn(b));
    EXPECT_EQ(manager->nodes(), (Nodes{a, b}));
}

// Two lists change here, the nodes and the qualified components, yet listeners hear of it once.
TEST_F(Selection, SelectingAComponentOfAnUnselectedShapeSelectsBothAndAnnouncesOnce)
{
    const auto face = SgQualifiedComponent::create(a, geometryOf(a)->faces()[0]);
    manager->selectQualifiedComponent(face);
    EXPECT_EQ(manager->nodes(), (Nodes{a}));
    EXPECT_EQ(manager->faces(), std::vector{geometryOf(a)->faces()[0]});
    EXPECT_TRUE(manager->isQualifiedComponentSelected(*face));
    EXPECT_EQ(announcements(), 1u);
    // select: of a qualified component goes the same way, so it toggles it off again.
    manager->select(SgQualifiedComponent::create(a, geometryOf(a)->faces()[0]));
    EXPECT_FALSE(manager->isQualifiedComponentSelected(*face));
    EXPECT_TRUE(manager->isNodeSelected(*a));
}

TEST_F(Selection, DeselectingAComponentThatIsNotSelectedDoesNothing)
{
    manager->selectQualifiedComponent(SgQualifiedComponent::create(a, geometryOf(a)->faces()[0]));
    const auto before = announcements();
    // Face 0 is selected and face 1 is passed in. No selected entry equals it, so nothing is
    // removed and nothing announced.
    manager->deselectQualifiedComponent(SgQualifiedComponent(a, geometryOf(a)->faces()[1]));
    EXPECT_EQ(manager->qualifiedComponents().size(), 1u);
    EXPECT_EQ(announcements(), before);
}

TEST_F(Selection, ASetWithoutComponentsSelectsNoComponent)
{
    // The null component of the ball does not count as a component. Its shape is not selected
    // either, and no change is announced.
    manager->selectSingleComponentIn(pickOnBall());
    EXPECT_TRUE(manager->nodes().empty());
    EXPECT_EQ(announcements(), 0u);
}

// Selects four components of a, one of b and then the ball as a plain node. That makes 4 + 1 + 1 =
// 6 announcements, although the first component of a shape brings in its node as well.
TEST_F(Selection, ComponentsAreAnsweredByKindAndByShape)
{
    const auto& ga = *geometryOf(a);
    // The element type is spelled out because faces, vertices and edges have different pointer
    // types and share just this base.
    for (const auto& component : std::vector<std::shared_ptr<SgGeometryComponent>>{
             ga.faces()[0], ga.vertices()[1], ga.vertices()[2], geometryOf(a)->edges()[0]})
        manager->selectQualifiedComponent(SgQualifiedComponent::create(a, component));
    manager->selectQualifiedComponent(SgQualifiedComponent::create(b, geometryOf(b)->vertices()[0]));
    manager->selectNode(ball);

    EXPECT_EQ(manager->shapes(), (std::vector<std::shared_ptr<SgShape>>{a, b, ball}));
    EXPECT_EQ(manager->geometry(), (std::vector<std::shared_ptr<KrGeometry>>{geometryOf(a), geometryOf(b),
                                                                             ball->geometry()}));
    // The answer keeps the order of selection across shapes: the vertices of a, then the one of b.
    EXPECT_EQ(manager->vertices(), (std::vector{ga.vertices()[1], ga.vertices()[2], geometryOf(b)->vertices()[0]}));
    EXPECT_EQ(manager->qualifiedEdges().size(), 1u);
    EXPECT_EQ(manager->qualifiedFaces().size(), 1u);
    EXPECT_EQ(manager->verticesForShape(*a), (std::vector{ga.vertices()[1], ga.vertices()[2]}));
    EXPECT_EQ(manager->facesForShape(*b), std::vector<std::shared_ptr<SgFace>>{});
    EXPECT_EQ(manager->edgesForShape(*a), std::vector{geometryOf(a)->edges()[0]});
    EXPECT_EQ(manager->qualifiedComponentsFor(*b).size(), 1u);
    EXPECT_EQ(announcements(), 6u);

    manager->clearSelectionsQuietly();
    EXPECT_TRUE(manager->nodes().empty());
    EXPECT_EQ(announcements(), 6u);
    // Nothing is left to clear by now, yet clearing announces again, which takes the count from 6
    // to 7. The quiet variant above left it at 6.
    manager->clearSelections();
    EXPECT_EQ(announcements(), 7u);
}

// The changes made inside the action are lost to listeners: none is announced at the time and none
// is made up for later. The count is still 0 afterwards, and the next selection brings it to 1.
TEST_F(Selection, NoChangeIsAnnouncedWhileNotificationsAreSuppressedNorAfterwards)
{
    manager->suppressChangeNotificationDuring([&] {
        EXPECT_TRUE(manager->notificationSuppressed());
        manager->selectNode(a);
        manager->selectSingleObjectIn(pickOn(a));
        manager->clearSelections();
    });
    EXPECT_FALSE(manager->notificationSuppressed());
    EXPECT_EQ(announcements(), 0u);
    manager->selectNode(a);
    EXPECT_EQ(announcements(), 1u);
    // A failing action still ends the suppression.
    EXPECT_THROW(manager->suppressChangeNotificationDuring([] { throw KrError("stop"); }), KrError);
    EXPECT_FALSE(manager->notificationSuppressed());
}

TEST_F(Selection, SelectionSetsKeepOrderAndAnswerTheirShapesOnce)
{
    SgComponentSelectionSet set = pickOn(a);
    set.addShapeComponent(ball, nullptr);
    set.addShapeComponent(a, geometryOf(a)->faces()[0]);
    // The set holds three components of a, then the ball, then another face of a. The shape a
    // appears once, at the place of its first entry.
    EXPECT_EQ(set.shapes(), (std::vector<std::shared_ptr<SgShape>>{a, ball}));
    EXPECT_EQ(set.qualifiedFaces().size(), 2u);
    // The faces come in the order they were added: face 1 from pickOn first, then face 0.
    EXPECT_EQ(set.qualifiedFaces()[1]->component(), geometryOf(a)->faces()[0]);
    // Takes out the four entries of a and leaves the ball's.
    set.removeComponents([&](const SgQualifiedComponent& component) { return component.shape() == a; });
    EXPECT_EQ(set.shapes(), (std::vector<std::shared_ptr<SgShape>>{ball}));
    EXPECT_TRUE(set.notEmpty());
    set.removeComponents([](const SgQualifiedComponent&) { return true; });
    EXPECT_TRUE(set.isEmpty());
}

TEST_F(Selection, AComponentWithoutAShapeIsRefusedAndTheSetStaysUsable)
{
    SgComponentSelectionSet set = pickOn(a);
    try {
        set.addShapeComponent(nullptr, geometryOf(a)->faces()[0]);
        // FAIL returns from the test, so the check after the catch block is reached when the
        // refusal was thrown.
        FAIL() << "added";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "no shape");
    }
    // The refused entry left nothing behind; the set still answers with the shape it had.
    EXPECT_EQ(set.shapes(), (std::vector<std::shared_ptr<SgShape>>{a}));
}

// Both parts have to match. Equal objects must also share a hash, or a hashed lookup would miss
// them; for unequal ones the hash is not checked, since collisions are allowed.
TEST_F(Selection, QualifiedComponentsAreEqualForTheSameShapeAndComponent)
{
    const auto face = geometryOf(a)->faces()[0];
    const SgQualifiedComponent one(a, face), same(a, face), otherShape(b, face), wholeShape(a, nullptr);
    EXPECT_EQ(one, same);
    EXPECT_EQ(one.hash(), same.hash());
    EXPECT_FALSE(one == otherShape);
    EXPECT_FALSE(one == wholeShape);
}

// A name that can stand as a bare symbol follows the # directly. Others are put in quotes, and a
// quote inside is doubled, so it's becomes 'it''s'. An empty name is still a name and prints as
// quotes, while a missing one prints nil.
TEST_F(Selection, DisplayStringsNameTheKindAndPrintTheNameAsASymbol)
{
    struct Case {
        std::optional<std::string> name;
        std::string shown;
    };
    const auto face = geometryOf(a)->faces()[0];
    for (const Case& c : std::vector<Case>{{"top", "QF (#top)"},
                                           {"_side2", "QF (#_side2)"},
                                           {"at:put:", "QF (#at:put:)"},
                                           {"<=", "QF (#<=)"},
                                           {"two words", "QF (#'two words')"},
                                           {"it's", "QF (#'it''s')"},
                                           {"1st", "QF (#'1st')"},
                                           {"", "QF (#'')"},
                                           {std::nullopt, "QF (nil)"}}) {
        face->name(c.name);
        EXPECT_EQ(SgQualifiedComponent(a, face).displayString(), c.shown);
    }
    geometryOf(a)->edges()[0]->name("rim");
    // An edge, a vertex and a whole shape share the prefix QV, while the faces above print QF.
    EXPECT_EQ(SgQualifiedComponent(a, geometryOf(a)->edges()[0]).displayString(), "QV (#rim)");
    EXPECT_EQ(SgQualifiedComponent(a, geometryOf(a)->vertices()[0]).displayString(), "QV (nil)");
    EXPECT_EQ(SgQualifiedComponent(ball, nullptr).displayString(), "QV (nil)");
}

// Colours and textures set through the qualified component are stored with the shape, where the
// test reads them back.
TEST_F(Selection, AQualifiedComponentDressesItsComponentInItsShape)
{
    const auto face = geometryOf(a)->faces()[1];
    SgQualifiedComponent qualified(a, face);
    EXPECT_EQ(qualified.rgbColor(), nullptr);
    EXPECT_EQ(qualified.color(), std::nullopt);
    qualified.color(KrColor{255, 0, 0});
    ASSERT_TRUE(a->getRgbColorOf(*face));
    EXPECT_EQ(a->getRgbColorOf(*face)->asColor(), (KrColor{255, 0, 0}));
    EXPECT_EQ(qualified.color(), (KrColor{255, 0, 0}));

    const auto texture = std::make_shared<KrTexture>();
    qualified.texture(texture);
    EXPECT_EQ(a->vertexGeometryConfig()->getTextureFor(*face), texture);
    auto map = krNew<KrFaceTextureMap>();
    qualified.textureMap(map);
    EXPECT_TRUE(qualified.hasTextureMap());
    // The test gave the map no coordinates itself; it is expected to have them once it has been
    // set on the face.
    EXPECT_TRUE(map->hasCoordinates());
    // Taking the map away also leaves the face without the texture set earlier.
    qualified.textureMap(nullptr);
    EXPECT_FALSE(qualified.hasTextureMap());
    EXPECT_EQ(qualified.texture(), nullptr);

    // For an edge or a whole shape the getters tried here answer null, whereas the setters throw.
    SgQualifiedComponent edge(a, geometryOf(a)->edges()[0]), whole(ball, nullptr);
    EXPECT_EQ(edge.rgbColor(), nullptr);
    EXPECT_THROW(edge.color(KrColor{1, 2, 3}), KrError);
    EXPECT_THROW(whole.texture(texture), KrError);
    EXPECT_EQ(whole.textureMap(), nullptr);
}

TEST_F(Selection, TheWorldPositionOfAComponentIsItsCentreInTheWorld)
{
    a->position(Point3D(10, 0, 0));
    const SgQualifiedComponent face(a, geometryOf(a)->faces()[0]), whole(a, nullptr);
    // Face 0 has the corners (0,0,0), (1,0,0) and (0,1,0), with their mean at (1/3, 1/3, 0). The
    // shape's position adds 10 to x.
    expectNear(face.worldPosition(), Point3D(10 + 1.0 / 3, 1.0 / 3, 0), 1e-6);
    // Without a component the answer is the shape's own position, (10, 0, 0), not the middle of
    // the square at (10.5, 0.5, 0).
    expectNear(whole.worldPosition(), Point3D(10, 0, 0), 1e-6);
}

} // namespace
