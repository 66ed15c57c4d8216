/*
 * Checks the scene graph's nodes with GoogleTest: how a tree is changed and announced, how names
 * and paths are looked up, and how nested transforms map coordinates. The tree tests share a
 * fixture that gives each test a new root with a listener attached, so a test builds a tree,
 * clears the log where the building is not of interest, acts, and compares the log. The placement
 * and display list tests run on a GL test fixture instead and build their own nodes.
 */
#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "gl/KrRenderingContext.h"
#include "scene/SgDefaultWorld.h"
#include "scene/SgGroupNode.h"
#include "scene/SgRootNode.h"
#include "scene/SgSwitchNode.h"
#include "testing/ExpectNear.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Nodes = std::vector<std::shared_ptr<SgSceneGraphNode>>;

std::shared_ptr<SgGroupNode> group(const std::string& name)
{
    auto node = std::make_shared<SgGroupNode>();
    node->name(name);
    return node;
}

std::vector<std::string> namesOf(const Nodes& nodes)
{
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.push_back(node->name().value_or("?"));
    return names;
}

/// Records what a root announces.
class GraphListener : public KrAbstractObject {
public:
    void added(std::shared_ptr<SgSceneGraphNode> node) { log.push_back("+" + node->name().value_or("?")); }
    void removed(std::shared_ptr<SgSceneGraphNode> node) { log.push_back("-" + node->name().value_or("?")); }
    void changed() { log.push_back("changed"); }
    void colored() { log.push_back("color"); }
    std::vector<std::string> log;

    // The caller passes the shared pointer that owns this same listener as self, because
    // whenSendTo takes the receiver as a shared pointer and a member function has only this.
    void listenTo(const std::shared_ptr<SgRootNode>& root, const std::shared_ptr<GraphListener>& self)
    {
        root->whenSendTo(SgRootNode::nodeAddedToGraphEvent, &GraphListener::added, self);
        root->whenSendTo(SgRootNode::nodeRemovedFromGraphEvent, &GraphListener::removed, self);
        root->whenSendTo(SgRootNode::sceneChangedEvent, &GraphListener::changed, self);
    }
};

class SceneTree : public ::testing::Test {
protected:
    // Root and listener already exist here, as member initialisers run in the constructor.
    // Subscribing before any child is added makes the log cover the test from its start.
    void SetUp() override { listener->listenTo(root, listener); }

    std::shared_ptr<SgRootNode> root = std::make_shared<SgRootNode>();
    std::shared_ptr<GraphListener> listener = std::make_shared<GraphListener>();
};

TEST_F(SceneTree, AddingAnnouncesOnlyTheTopNodeOfASubtree)
{
    auto a = group("a"), x = group("x");
    a->addChild(x);
    EXPECT_TRUE(listener->log.empty()) << "a group under no root announces nothing";
    root->addChild(a);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"+a"}));
    // x gets no "+x" of its own, yet it finds the root through a.
    EXPECT_EQ(x->root(), root.get());
    EXPECT_EQ(a->parent(), root.get());
}

TEST_F(SceneTree, AddingAChildAgainChangesNothing)
{
    auto a = group("a"), b = group("b");
    root->addChild(a);
    root->addChild(b);
    listener->log.clear();
    root->addChild(a);
    // a keeps its first place; taking it out and appending it again would give b, a.
    EXPECT_EQ(namesOf(root->children()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(listener->log.empty());
}

TEST_F(SceneTree, AddingElsewhereMovesTheNode)
{
    auto a = group("a"), b = group("b"), x = group("x");
    root->addChild(a);
    root->addChild(b);
    a->addChild(x);
    listener->log.clear();
    // No removeChild is needed first: adding to b takes x out of a, and the removal is announced
    // before the addition.
    b->addChild(x);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"-x", "+x"}));
    EXPECT_FALSE(a->hasChildren());
    EXPECT_EQ(x->parent(), b.get());
}

TEST_F(SceneTree, AGroupRefusesItselfAndItsAncestors)
{
    auto a = group("a"), b = group("b"), c = group("c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    listener->log.clear();
    // The chain is root, a, b, c, so the pairs try c into itself, its grandparent a and its parent
    // b into c, and a into its child b; each would close a loop.
    for (const auto& [into, node] : {std::pair{c, c}, std::pair{c, a}, std::pair{c, b}, std::pair{b, a}}) {
        SCOPED_TRACE(*into->name() + " <- " + *node->name());
        EXPECT_THROW(into->addChild(node), KrError);
    }
    EXPECT_THROW(c->addChild(std::shared_ptr<SgGroupNode>(root)), KrError);
    EXPECT_TRUE(listener->log.empty()) << "nothing moved";
    // A refusal must come before any detaching: c still reaches the root and a still holds b.
    EXPECT_EQ(c->root(), root.get());
    EXPECT_EQ(namesOf(a->children()), (std::vector<std::string>{"b"}));
}

TEST_F(SceneTree, AddingAfterASibling)
{
    auto a = group("a"), b = group("b"), c = group("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAfter(c, a.get());
    EXPECT_EQ(namesOf(root->children()), (std::vector<std::string>{"a", "c", "b"}));
    // The temporary group lives until the end of the call, so its pointer is valid while
    // addChildAfter looks for it among the children and finds nothing.
    EXPECT_THROW(root->addChildAfter(group("d"), group("stranger").get()), KrError);
}

TEST_F(SceneTree, RemovingAChild)
{
    auto a = group("a"), stranger = group("s");
    root->addChild(a);
    root->removeChild(stranger);
    EXPECT_EQ(root->children().size(), 1u) << "removing a non-child changes nothing";
    a->deleteFromParent();
    EXPECT_EQ(listener->log, (std::vector<std::string>{"+a", "-a"}));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->root(), nullptr);
}

TEST_F(SceneTree, DescendantsInBreadthOfEachLevelOrder)
{
    auto a = group("A"), b = group("B"), x = group("X"), y = group("Y");
    root->addChild(a);
    root->addChild(b);
    a->addChild(x);
    a->addChild(y);
    // Both children of the root come before the children of A; a walk that finished A first would
    // give A, X, Y, B.
    EXPECT_EQ(namesOf(root->allDescendents()), (std::vector<std::string>{"A", "B", "X", "Y"}));
    EXPECT_TRUE(group("empty")->allDescendents().empty());
}

TEST_F(SceneTree, DescendentNamedPrefersEarlierSubtrees)
{
    // root -> A -> B -> K(n); root -> D -> E(n)
    auto a = group("A"), b = group("B"), k = group("n"), d = group("D"), e = group("n");
    root->addChild(a);
    a->addChild(b);
    b->addChild(k);
    root->addChild(d);
    d->addChild(e);
    // k lies three levels down and e only two, so a search level by level would answer e; this
    // search finishes A's subtree before it looks at D.
    EXPECT_EQ(root->descendentNamed("n"), k);
    EXPECT_EQ(root->childNamed("D"), d);
    EXPECT_EQ(root->descendentNamed("none"), nullptr);
    d->addChild(group("B"));
    EXPECT_EQ(root->descendentNamed("B"), b) << "a match deep inside an earlier child wins";
}

TEST_F(SceneTree, SceneChangesAreAnnouncedByTheRoot)
{
    auto a = group("a"), x = group("x");
    root->addChild(a);
    a->addChild(x);
    listener->log.clear();
    x->sceneChanged();
    group("detached")->sceneChanged();
    EXPECT_EQ(listener->log, (std::vector<std::string>{"changed"}));
}

TEST_F(SceneTree, PathsAndAncestry)
{
    auto a = group("a"), x = group("x");
    root->addChild(a);
    a->addChild(x);
    EXPECT_EQ(x->pathFromRoot(), (std::vector<SgSceneGraphNode*>{root.get(), a.get(), x.get()}));
    EXPECT_EQ(x->pathFromRootToParent(), (std::vector<SgSceneGraphNode*>{root.get(), a.get()}));
    EXPECT_TRUE(x->isDescendentOf(a.get()));
    EXPECT_TRUE(x->isDescendentOf(x.get()));
    EXPECT_FALSE(a->isDescendentOf(x.get()));
    // x is below a, so walking up from a passes the root without meeting x; the null in front
    // marks that the requested top was not reached.
    EXPECT_EQ(SgSceneGraphNode::pathFromTo(x.get(), a.get()),
              (std::vector<SgSceneGraphNode*>{nullptr, root.get(), a.get()}))
        << "a top that is not above the node leaves a gap at the start";
    EXPECT_TRUE(x->isPartOf<SgGroupNode>());
    EXPECT_FALSE(x->isPartOf<SgSwitchNode>());
}

TEST_F(SceneTree, ADiscardedGroupLeavesNoDanglingParent)
{
    // Declared outside the block so that x outlives a, whose only owner goes at the closing brace.
    auto x = group("x");
    {
        auto a = group("a");
        a->addChild(x);
    }
    EXPECT_EQ(x->parent(), nullptr);
}

TEST(NodeProperties, AreCreatedAndDroppedOnDemand)
{
    SgGroupNode node;
    EXPECT_FALSE(node.hasProperties());
    EXPECT_FALSE(node.propertyAt("missing").has_value());
    node.propertyAtPut("key", 3);
    EXPECT_EQ(std::any_cast<int>(node.propertyAt("key")), 3);
    // Removing an unknown key leaves the properties in place; removing the last key drops them
    // altogether.
    node.removePropertyAt("other");
    EXPECT_TRUE(node.hasProperties());
    node.removePropertyAt("key");
    EXPECT_FALSE(node.hasProperties());
    node.name("cue");
    EXPECT_EQ(node.displayString(), "a SgGroupNode(cue)");
    EXPECT_EQ(SgGroupNode().displayString(), "a SgGroupNode( )");
}

TEST(NodeColours, TranslucentColoursAreDeferred)
{
    auto node = group("n");
    auto listener = std::make_shared<GraphListener>();
    node->whenSendTo(SgSceneGraphNode::colorChangedEvent, &GraphListener::colored, listener);
    node->rgbColor(std::make_shared<KrRgb>(1, 0, 0, 0.5));
    EXPECT_TRUE(node->deferRender());
    node->rgbColor(std::make_shared<KrRgb>(1, 0, 0, 1.0));
    EXPECT_FALSE(node->deferRender());
    EXPECT_FALSE(node->hasProperties());
    node->rgbColor(std::make_shared<KrRgb>(0, 0, 1, 0.25));
    node->rgbColor(nullptr);
    EXPECT_EQ(node->rgbColor(), nullptr);
    EXPECT_TRUE(node->deferRender()) << "removing the colour leaves the flag";
    node->color(KrColor{255, 0, 0});
    EXPECT_EQ(node->color(), (KrColor{255, 0, 0}));
    // Four rgbColor settings and one color setting leave a single entry, so not every change of
    // colour is announced.
    EXPECT_EQ(listener->log, (std::vector<std::string>{"color"}));
}

TEST(NodeMotion, VelocityIsKeptAsSpeedAndDirection)
{
    SgGroupNode ball;
    EXPECT_FALSE(ball.hasVelocity());
    ball.velocity({0, 3, 4});
    EXPECT_DOUBLE_EQ(ball.speed(), 5);
    EXPECT_EQ(ball.velocityDirection(), Point3D(0, 0.6, 0.8));
    EXPECT_EQ(ball.velocity(), Point3D(0, 3, 4));
}

TEST(SwitchNodes, SelectOnlyTheirOwnChildren)
{
    auto world = std::make_shared<SgDefaultWorld>();
    auto camera = group("camera"), other = group("other");
    world->addCamera(camera);
    world->currentCamera(camera);
    EXPECT_EQ(world->currentCamera(), camera);
    // A try block instead of EXPECT_THROW, since the text is compared too; FAIL returns from the
    // test if nothing is thrown.
    try {
        world->currentCamera(other);
        FAIL() << "expected an error";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "Specified camera not present in model");
    }
    EXPECT_EQ(world->currentCamera(), camera) << "the selection is unchanged";
    world->removeCamera(camera);
    EXPECT_EQ(world->currentCamera(), nullptr);
}

TEST(DefaultWorlds, StartWithACameraSwitchAndFlatShading)
{
    auto a = group("a");
    auto world = SgDefaultWorld::with({a});
    ASSERT_EQ(world->children().size(), 2u);
    EXPECT_EQ(world->children().front(), world->cameraSwitch());
    EXPECT_EQ(world->children().back(), a);
    EXPECT_TRUE(world->hasAttributes());
    EXPECT_EQ(world->attributes()->isolationMode(), SgNodeAttributes::Isolation::off);
}

using NodePlacement = GlTest;

TEST_F(NodePlacement, MapsCoordinatesThroughThePathFromTheRoot)
{
    auto root = std::make_shared<SgRootNode>();
    auto table = group("table"), ball = group("ball");
    root->addChild(table);
    table->addChild(ball);
    table->position({10, 0, 0});
    // Forward is world x and up is world z, so the table's local z maps to world x, local y to
    // world z, and local x to world y.
    table->orientation(KrOrientation::create({1, 0, 0}, {0, 0, 1}));
    ball->position({0, 0, 2});
    expectNear(ball->worldPosition(), {12, 0, 0}, 1e-4);
    expectNear(ball->mapLocalPositionToWorld({1, 0, 0}), {12, 1, 0}, 1e-4);
    expectNear(ball->mapWorldPositionToLocal({12, 1, 0}), {1, 0, 0}, 1e-4);
    // Vectors are turned but not moved, so the table's 10 along x does not appear.
    expectNear(ball->mapLocalVectorsToWorld({{1, 0, 0}}).front(), {0, 1, 0}, 1e-4);
    ball->worldPosition({10, 0, 5});
    expectNear(ball->position(), {0, 5, 0}, 1e-4);  // world z is the table's local y, its up vector
}

TEST_F(NodePlacement, ADetachedNodeMapsThroughItsOwnTransformOnly)
{
    auto ball = group("ball");
    ball->position({1, 2, 3});
    expectNear(ball->mapLocalPositionToWorld({1, 0, 0}), {2, 2, 3}, 1e-4);
    expectNear(ball->worldPosition(), {1, 2, 3}, 1e-4);
}

TEST_F(NodePlacement, LookingAtATarget)
{
    auto camera = group("camera");
    camera->position({0, 5, 20});
    camera->lookAtUp({0, 0, 0}, {0, 1, 0});
    expectNear(camera->orientation()->forwardVector(), Point3D(0, -5, -20).normalized(), 1e-4);
    // The given up, (0, 1, 0), is not at right angles to the forward direction, so it has to be
    // tilted; the sign test below rules out an upside-down camera.
    EXPECT_NEAR(camera->orientation()->upVector().dotProduct(camera->orientation()->forwardVector()), 0, 1e-9);
    EXPECT_GT(camera->orientation()->upVector().y(), 0);
}

TEST_F(NodePlacement, RotatingAboutACentrePointMovesOnlyThePosition)
{
    auto node = group("n");
    node->position({2, 0, 0});
    // A copy of the value, as comparing with the node's own orientation object later would compare
    // it with itself.
    const KrOrientation before = *node->orientation();
    // Seen from the centre the node is at (1, 0, 0); a quarter turn about z takes that to (0, 1,
    // 0), and adding the centre gives (1, 1, 0).
    node->rotateAboutByCenterPoint({0, 0, 1}, 90, {1, 0, 0});
    expectNear(node->position(), {1, 1, 0}, 1e-4);
    EXPECT_EQ(*node->orientation(), before);
    node->moveForward(2);
    expectNear(node->position(), {1, 1, 2}, 1e-4);
    node->moveUp(1);
    expectNear(node->position(), {1, 2, 2}, 1e-4);
}

TEST_F(NodePlacement, TransformsAreSharedByReference)
{
    auto a = group("a"), b = group("b");
    b->transform(a->transform());
    a->position({1, 1, 1});
    EXPECT_EQ(b->position(), Point3D(1, 1, 1));
    b->scale(2);
    EXPECT_EQ(a->scale(), 2);
    EXPECT_TRUE(a->isTransformed());
    b->resetTransforms();
    EXPECT_FALSE(b->isTransformed());
}

TEST_F(NodePlacement, DeepCopiesOfSubtrees)
{
    auto top = group("top"), left = group("left"), right = group("right");
    top->addChild(left);
    top->addChild(right);
    // Sharing inside the subtree is set up so that the copy can be tested for it: its children
    // must share one transform, and not the original's.
    right->transform(left->transform());
    auto copy = krDeepClone(top);
    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_NE(copy->children()[0], left);
    EXPECT_EQ(copy->children()[0]->parent(), copy.get());
    EXPECT_EQ(copy->children()[0]->transform(), copy->children()[1]->transform()) << "shared stays shared";
    EXPECT_NE(copy->children()[0]->transform(), left->transform());
}

TEST_F(NodePlacement, ALargeTreeIsBuiltMappedAndDiscarded)
{
    std::weak_ptr<SgRootNode> watch;
    {
        auto root = std::make_shared<SgRootNode>();
        watch = root;
        std::shared_ptr<SgGroupNode> parent = root;
        // Every hundredth node starts a new chain at the root and the others hang below the node
        // before, giving 100 chains of 100.
        for (int i = 0; i < 10000; ++i) {
            auto node = std::make_shared<SgGroupNode>();
            node->position({1, 0, 0});
            (i % 100 == 0 ? root : parent)->addChild(node);
            parent = node;
        }
        EXPECT_EQ(root->allDescendents().size(), 10000u);
        // parent is the last node of the last chain, and its 100 steps of 1 along x add up to 100.
        expectNear(parent->worldPosition(), {100, 0, 0}, 1e-4);
    }
    // The weak pointer does not own the root; the local owners, root and parent, ended with the
    // block, so an unexpired pointer would mean a cycle.
    EXPECT_TRUE(watch.expired()) << "no reference cycle keeps the tree alive";
}

} // namespace

namespace {

class DisplayListUsage : public GlTest {};

TEST_F(DisplayListUsage, ANodeWithoutUsageHasNoDisplayListContext)
{
    auto node = group("n");
    EXPECT_FALSE(node->usesDisplayList());
    try {
        node->displayListContext();
        FAIL() << "expected an error";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "Logic error.  No displayList usage specified.");
    }
    EXPECT_THROW(node->displayList(), KrError);
    node->resetDisplayList();  // does nothing without a usage
}

TEST_F(DisplayListUsage, ListsLiveInTheDefaultOrTheCurrentContext)
{
    auto node = group("n");
    node->enableDisplayList();
    // Enabling without saying which kind chooses the list that is independent of the context.
    EXPECT_TRUE(node->usesContextIndependentDisplayList());
    EXPECT_EQ(node->displayListContext(), KrRenderingContext::defaultContext());
    EXPECT_EQ(node->displayList(), nullptr);

    auto window = openWindow(16, 16);
    EXPECT_EQ(node->displayListContext(), KrRenderingContext::defaultContext()) << "whatever context is current";
    node->enableContextSpecificDisplayList();
    // openWindow has made its context current, and a context specific list follows the current
    // context.
    EXPECT_EQ(node->displayListContext(), window);
    node->isDisplayListEnabled(false);
    EXPECT_FALSE(node->isDisplayListEnabled());
}

} // namespace
