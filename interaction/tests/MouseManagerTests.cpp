/*
 * Sends left-button events through the presenter and checks who gets them. A press picks what lies
 * under the pointer, announces it to touch listeners if something was hit, and is then offered to
 * the observers in turn. The release ends the drag and, unless a tool handled it, passes the pick
 * to the selection manager. The recording tools write into one shared log, so a single comparison
 * checks both the calls and their order.
 */
#include "foundation/KrCallbackInfo.h"
#include "interaction/KrMemento.h"
#include "interaction/KrMouseManager.h"
#include "interaction/KrSelectionManager.h"
#include "interaction/KrStateManager.h"
#include "interaction/KrToolManager.h"
#include "interaction/tests/PickTesting.h"
#include "interaction/tests/ToolTesting.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Nodes = KrSelectionManager::Nodes;

/// Writes down the shape touches the mouse manager announces.
class TouchListener : public KrAbstractObject {
public:
    void touched(std::shared_ptr<KrCallbackInfo> info)
    {
        // The set travels in a std::any, so the cast has to name exactly this shared_ptr type;
        // with another one it throws std::bad_any_cast.
        sets.push_back(std::any_cast<std::shared_ptr<SgComponentSelectionSet>>(info->data()));
        results.push_back(info->result());
        // Called after the set and the result are stored, so a test can change the tools in the
        // middle of the announcement. Calling an empty std::function would throw, hence the check.
        if (then)
            then();
    }
    std::vector<std::shared_ptr<SgComponentSelectionSet>> sets;
    std::vector<bool> results;
    std::function<void()> then;
};

// Puts a ball at the world origin and keeps the window pixel that shows it. The expected logs
// spell that pixel out as 80,60; the pixel 5,5 has nothing under it.
class MouseManagerTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        manager = KrToolManager::create();
        // Also connects the mouse manager to the presenter, so it has to come before the first
        // press.
        manager->openglPresenter(presenter);
        mouse = manager->mouseMgr();
        ball = addSphere({0, 0, 0}, KrRgb::primaryRed(), 1);
        onBall = windowPointOf({0, 0, 0});
        touches = std::make_shared<TouchListener>();
        mouse->whenSendTo(KrMouseManager::shapeTouchedEvent, &TouchListener::touched, touches);
    }
    void TearDown() override
    {
        // The manager refers to the presenter, so the fixture lets go of it before the base class
        // takes down the view.
        manager.reset();
        PickTest::TearDown();
    }

    /// A tool of the manager's, registered with the mouse manager as an observer.
    std::shared_ptr<RecordingDragTool> observer(const std::string& tag, bool accepts = true)
    {
        auto tool = std::make_shared<RecordingDragTool>(log, tag, accepts);
        // The manager is set directly instead of making the tool current, so several tools can
        // observe side by side.
        tool->toolMgr(manager);
        mouse->addObserver(tool);
        return tool;
    }
    void press(const Point2D& at) { presenter->leftButtonPressed(leftButtonAt(at.x, at.y)); }
    void drag(const Point2D& to) { presenter->leftButtonPressedMoved(leftButtonAt(to.x, to.y)); }
    void release(const Point2D& at) { presenter->leftButtonReleased(leftButtonAt(at.x, at.y, false)); }

    std::shared_ptr<KrToolManager> manager;
    std::shared_ptr<KrMouseManager> mouse;
    std::shared_ptr<SgSphere> ball;
    Point2D onBall;
    const Point2D onNothing{5, 5};
    std::shared_ptr<TouchListener> touches;
    Log log;
};

// No observer is registered, so both releases run the default action: the first adds the ball to
// the selection, the second brings an empty set and clears it.
TEST_F(MouseManagerTest, APlainClickSelectsWhatIsUnderThePointerAndAClickOnNothingClears)
{
    press(onBall);
    release(onBall);
    EXPECT_EQ(manager->selectionMgr()->nodes(), Nodes{ball});
    press(onNothing);
    release(onNothing);
    EXPECT_TRUE(manager->selectionMgr()->nodes().empty());
}

// Observers are asked in the order they were added. The refusing one is passed over, the willing
// one becomes active, and the one behind it is not even offered the press, so it is missing from
// the log.
TEST_F(MouseManagerTest, TheFirstWillingObserverTakesTheDragAndTheDefaultActionTheRelease)
{
    observer("refusing", false);
    const auto willing = observer("willing");
    observer("later");
    // Selected beforehand so that the clearing at the end can be seen; a selection empty from the
    // start would prove nothing.
    manager->selectionMgr()->selectNode(ball);

    press(onBall);
    EXPECT_EQ(mouse->activeObserver(), willing);
    drag({onBall.x + 10, onBall.y});
    drag({onNothing.x, onNothing.y});
    release(onNothing);
    EXPECT_EQ(log, (Log{"refusing offered something", "willing offered something", "willing start at 80,60",
                        "willing drag to 90,60", "willing drag to 5,5", "willing stop over nothing at 5,5"}));
    EXPECT_EQ(mouse->activeObserver(), nullptr);
    EXPECT_TRUE(manager->selectionMgr()->nodes().empty())
        << "not handled by the tool: the default action ran with the empty set";
    EXPECT_FALSE(manager->stateMgr()->canUndo()) << "nothing was changed, so nothing recorded";
}

// The second press arrives while the first drag is still open. That drag is stopped at the new
// position, 5,5, before the new press is offered, so the tool sees a stop between its two starts.
TEST_F(MouseManagerTest, APressWithoutAReleaseStopsTheDragUnderWayFirst)
{
    const auto tool = observer("tool");
    press(onBall);
    drag({onBall.x + 10, onBall.y});
    press(onNothing);
    EXPECT_EQ(log, (Log{"tool offered something", "tool start at 80,60", "tool drag to 90,60",
                        "tool stop over nothing at 5,5", "tool offered nothing", "tool start at 5,5"}));
    EXPECT_EQ(mouse->activeObserver(), tool);
}

// After a refusal there is no active observer, so the move leaves no trace in the log. The release
// still runs the default action and selects the ball.
TEST_F(MouseManagerTest, MovesWithoutATakenDragGoNowhere)
{
    observer("refusing", false);
    press(onBall);
    drag(onNothing);
    release(onBall);
    EXPECT_EQ(log, Log{"refusing offered something"});
    EXPECT_EQ(manager->selectionMgr()->nodes(), Nodes{ball});
}

TEST_F(MouseManagerTest, APressOnSomethingIsAnnouncedAndOneOnNothingIsOfferedButNotAnnounced)
{
    // Refusing keeps the log down to the offers, with no start or stop in between.
    observer("tool", false);
    press(onBall);
    release(onBall);
    ASSERT_EQ(touches->sets.size(), 1u);
    EXPECT_EQ(touches->sets[0]->shapes(), std::vector<std::shared_ptr<SgShape>>{ball});
    EXPECT_EQ(touches->results, std::vector<bool>{false});
    press(onNothing);
    release(onNothing);
    EXPECT_EQ(touches->sets.size(), 1u);
    EXPECT_EQ(log, (Log{"tool offered something", "tool offered nothing"}));
}

// Touch listeners run before the observers are asked. A tool made current inside the callback is
// therefore registered in time to be offered the same press and to start its drag.
TEST_F(MouseManagerTest, AToolMadeCurrentByATouchListenerTakesPartInThatPress)
{
    touches->then = [this] {
        auto tool = std::make_shared<RecordingDragTool>(log, "made on touch");
        manager->currentTool(tool);
    };
    press(onBall);
    EXPECT_EQ(log, (Log{"made on touch offered something", "made on touch start at 80,60"}));
    release(onBall);
}

/// Drags the ball across the plane z = 0, recording its position as the state of a manipulation.
class BallMover : public RecordingDragTool {
public:
    BallMover(Log& log, std::shared_ptr<SgSphere> ball) : RecordingDragTool(log, "ball mover"), ball_(std::move(ball))
    {
        changesTheScene = true;
    }
    // The position is stored as a Point3D, and the restore block has to cast back to that same
    // type.
    std::any currentMementoStateData() override { return ball_->position(); }
    KrMemento::StateRestoreBlock mementoStateBlock() override
    {
        // Captures the ball rather than the tool, so the block does not depend on the tool's
        // lifetime. It sets whatever state it is handed.
        return [ball = ball_](const std::any& state) { ball->position(std::any_cast<Point3D>(state)); };
    }

private:
    std::shared_ptr<SgSphere> ball_;
};

// Follows one manipulation from press to redo. A drag of 22 pixels takes the ball past x = 0.5;
// undo returns it to the origin, where the press found it, and redo to the place it had at the
// release.
TEST_F(MouseManagerTest, AManipulationThatChangedTheSceneIsRecordedAndCanBeUndoneAndRedone)
{
    const auto mover = std::make_shared<BallMover>(log, ball);
    mover->toolMgr(manager);
    mover->description("Move the ball");
    // worldPointAt maps the pixel onto the plane z = 0, so the ball stays in its plane while it
    // follows the pointer.
    mover->onDrag = [this](const platform::MouseEvent& event) { ball->position(worldPointAt(event.x, event.y)); };
    mouse->addObserver(mover);
    manager->selectionMgr()->selectNode(ball);

    press(onBall);
    const Point2D target{onBall.x + 22, onBall.y};
    drag(target);
    release(target);
    const Point3D moved = ball->position();
    EXPECT_GT(moved.x(), 0.5);
    EXPECT_EQ(manager->selectionMgr()->nodes(), Nodes{ball}) << "handled by the tool: no default action";

    const auto memento = manager->stateMgr()->currentUndoMemento();
    ASSERT_TRUE(memento);
    EXPECT_EQ(memento, mover->memento());
    EXPECT_EQ(memento->description(), "Move the ball");
    memento->undo();
    EXPECT_EQ(ball->position(), Point3D(0, 0, 0));
    memento->redo();
    EXPECT_EQ(ball->position(), moved);
    EXPECT_FALSE(manager->stateMgr()->canRedo());
}

// The selection manager is swapped between press and release. The default action looks it up at
// the release, so the replacement receives the ball.
TEST_F(MouseManagerTest, TheDefaultActionSelectsWithTheSelectionManagerHeldAtTheRelease)
{
    const auto replacement = KrSelectionManager::create();
    replacement->allowSingleSelection();
    press(onBall);
    manager->selectionMgr(replacement);
    release(onBall);
    EXPECT_EQ(replacement->nodes(), Nodes{ball});
}

// The observer list keeps duplicates, so two entries give two offers for one press. A removal
// takes out one entry, from 2 to 1 to 0, and a further one finds nothing and does no harm.
TEST_F(MouseManagerTest, AnObserverAddedTwiceIsOfferedThePressTwiceAndRemovedOnceAtATime)
{
    const auto twice = observer("twice", false);
    mouse->addObserver(twice);
    press(onBall);
    release(onBall);
    EXPECT_EQ(log, (Log{"twice offered something", "twice offered something"}));
    mouse->removeObserver(*twice);
    EXPECT_EQ(mouse->observers().size(), 1u);
    mouse->removeObserver(*twice);
    mouse->removeObserver(*twice);
    EXPECT_TRUE(mouse->observers().empty());
}

TEST_F(MouseManagerTest, APressGoesOnWhenTheMouseCannotBeCaptured)
{
    // A closed view has no window to capture the mouse for, and nothing to pick.
    observer("tool", false);
    presenter->view()->close();
    press(onBall);
    release(onBall);
    EXPECT_EQ(log, Log{"tool offered nothing"});
}

TEST_F(MouseManagerTest, ListensToThePresenterItWasGivenOnly)
{
    // Taking another presenter cuts the link to the first. The press below still goes through the
    // fixture's presenter, so nothing is selected or announced.
    const auto other = KrOpenglPresenter::create();
    mouse->openglPresenter(other);
    press(onBall);
    release(onBall);
    EXPECT_TRUE(manager->selectionMgr()->nodes().empty());
    EXPECT_TRUE(touches->sets.empty());
}

} // namespace
