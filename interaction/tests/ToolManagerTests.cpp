/*
 * Checks how the tool manager switches between tools and what it passes on to them and to its
 * listeners. Two logs run side by side: the tools write into one, the manager's events go into the
 * other. A switch deactivates the old tool, activates the new one, shows its cursor and remembers
 * the old one if it can be restored. A second fixture adds a data folder and collects warnings, to
 * test the cursor that interactive tools read from a file.
 */
#include "foundation/KrUnhandledError.h"
#include "foundation/KrVu3d.h"
#include "foundation/KrWarning.h"
#include "interaction/KrCursorFileReader.h"
#include "interaction/KrMouseManager.h"
#include "interaction/KrSelectionManager.h"
#include "interaction/KrStateManager.h"
#include "interaction/KrToolManager.h"
#include "interaction/tests/PickTesting.h"
#include "interaction/tests/ToolTesting.h"
#include "testing/CursorFileBytes.h"
#include "testing/EventLog.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Connects a tool manager to the view tests' presenter and listens to its events before a tool is
// current, so the first switch is logged as well.
class ToolManagerTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        manager = KrToolManager::create();
        manager->openglPresenter(presenter);
        events = std::make_shared<EventLog>();
        events->listenTo(manager, events,
                         {std::string(KrToolManager::toolChangedEvent),
                          std::string(KrToolManager::sceneRefreshRequiredEvent),
                          std::string(KrToolManager::toolModifiedSceneEvent),
                          std::string(KrToolManager::selectionsChangedEvent)});
    }
    void TearDown() override
    {
        manager.reset();
        PickTest::TearDown();
    }

    // Passing false for restorable makes a tool that the manager does not remember as the previous
    // one.
    std::shared_ptr<RecordingTool> tool(const std::string& tag, bool restorable = true)
    {
        return std::make_shared<RecordingTool>(log, tag, restorable);
    }
    // Asks the view and not the tool, so it shows what the switch really set. Null means the
    // standard arrow.
    const std::shared_ptr<const platform::CursorImage>& shownCursor() const { return presenter->view()->cursor(); }

    std::shared_ptr<KrToolManager> manager;
    std::shared_ptr<EventLog> events;
    Log log;
};

TEST_F(ToolManagerTest, StartsWithoutToolsAndWithItsOwnServices)
{
    EXPECT_EQ(manager->currentTool(), nullptr);
    EXPECT_EQ(manager->previousTool(), nullptr);
    // These are ASSERTs because the mouse manager is dereferenced below, and a null one would
    // crash the test.
    ASSERT_TRUE(manager->selectionMgr());
    ASSERT_TRUE(manager->mouseMgr());
    ASSERT_TRUE(manager->stateMgr());
    EXPECT_EQ(manager->mouseMgr()->openglPresenter(), presenter);
    EXPECT_EQ(manager->uiSensitivity(), 1.0);
}

TEST_F(ToolManagerTest, ANewToolHasTheDefaultDescriptionUntilOneIsSet)
{
    const auto plain = KrTool::create();
    EXPECT_EQ(plain->description(), "Tool with undefined description");
    EXPECT_EQ(KrTool::defaultDescription(), "Tool with undefined description");
    plain->description("Rotate the view");
    EXPECT_EQ(plain->displayString(), "Rotate the view");
    EXPECT_EQ(plain->cursor(), nullptr) << "the standard arrow";
    EXPECT_TRUE(plain->canBeRestored());
}

// The first switch has no tool to leave and the second one has, yet both give the same pair of
// events. The new tool reaches the presenter, the model and the selection once the manager has
// made it current.
TEST_F(ToolManagerTest, SwitchingAnnouncesTheChangeThenAsksForARefreshOnce)
{
    const auto a = tool("A");
    manager->currentTool(a);
    EXPECT_EQ(events->log, (Log{"toolChanged", "sceneRefreshRequired"}));
    EXPECT_EQ(a->toolMgr(), manager);
    EXPECT_EQ(a->presenter(), presenter);
    EXPECT_EQ(a->model(), world);
    EXPECT_EQ(a->selectionMgr(), manager->selectionMgr());
    manager->currentTool(tool("B"));
    EXPECT_EQ(events->log, (Log{"toolChanged", "sceneRefreshRequired", "toolChanged", "sceneRefreshRequired"}));
}

TEST_F(ToolManagerTest, RestoresThePreviousToolWithItsCursorAgainAndAgain)
{
    const auto a = tool("A"), b = tool("B");
    manager->currentTool(a);
    EXPECT_EQ(shownCursor(), a->cursor());
    manager->currentTool(b);
    EXPECT_EQ(shownCursor(), b->cursor());
    EXPECT_EQ(manager->previousTool(), a);

    // Restoring does not remember B, the tool it leaves. Otherwise the next restore would go back
    // to B and the two would alternate.
    manager->restorePreviousTool();
    EXPECT_EQ(manager->currentTool(), a);
    EXPECT_EQ(shownCursor(), a->cursor());
    EXPECT_EQ(manager->previousTool(), a) << "still remembered";
    // A is replaced by itself here. That still runs a full deactivation and activation, as the end
    // of the log shows.
    manager->restorePreviousTool();
    EXPECT_EQ(manager->currentTool(), a);
    // Activation tells the tool of the selection first thing.
    EXPECT_EQ(log, (Log{"A activated", "A saw the selection change", "A deactivated", "B activated",
                        "B saw the selection change", "B deactivated", "A activated", "A saw the selection change",
                        "A deactivated", "A activated", "A saw the selection change"}));
}

// Goes from A to D to C. Leaving D does not overwrite the remembered A, so A is still the previous
// tool while C is current.
TEST_F(ToolManagerTest, ATheToolThatCannotBeRestoredIsNeverRemembered)
{
    const auto a = tool("A"), dragger = tool("D", false), c = tool("C");
    manager->currentTool(a);
    manager->currentTool(dragger);
    manager->currentTool(c);
    EXPECT_EQ(manager->previousTool(), a);
    // Leaving C stores it as the previous tool, so the restore returns to C and no longer to A.
    manager->currentTool(dragger);
    manager->restorePreviousTool();
    EXPECT_EQ(manager->currentTool(), c) << "the dragger ends its own use by going back";
}

TEST_F(ToolManagerTest, WithoutAPreviousToolRestoringLeavesNoToolAndTheArrow)
{
    const auto changes = std::make_shared<EventLog>();
    // The world has its own log, which is not cleared below. Its count of 1 therefore covers the
    // switch to A as well as the restore.
    changes->listenTo(world, changes, {std::string(SgRootNode::sceneChangedEvent)});
    manager->currentTool(tool("A"));
    events->log.clear();
    manager->restorePreviousTool();
    EXPECT_EQ(manager->currentTool(), nullptr);
    EXPECT_EQ(shownCursor(), nullptr);
    EXPECT_EQ(changes->log.size(), 1u) << "the world is told the scene changed";
    // With no tool left the manager asks for no refresh; the world's own event takes its place.
    EXPECT_EQ(events->log, Log{"toolChanged"});
}

// The subscription ends with the deactivation it reports. A is left three times, but the listener
// hears it twice: the second time comes without a new subscription.
TEST_F(ToolManagerTest, ADeactivatedToolForgetsItsListenersAfterTellingThem)
{
    struct Listener : KrAbstractObject {
        void deactivated(std::shared_ptr<KrTool> tool) { heard.push_back(tool); }
        std::vector<std::shared_ptr<KrTool>> heard;
    };
    const auto listener = std::make_shared<Listener>();
    const auto a = tool("A");
    manager->currentTool(a);
    a->whenSendTo(KrTool::deactivatedEvent, &Listener::deactivated, listener);
    manager->currentTool(tool("B"));
    EXPECT_EQ(listener->heard, std::vector<std::shared_ptr<KrTool>>{a});
    manager->restorePreviousTool();
    manager->currentTool(tool("C"));
    EXPECT_EQ(listener->heard.size(), 1u) << "not subscribed for the next activation";
    // A is not current at this point. The subscription lasts through the activation that follows
    // and is used up by the next deactivation.
    a->whenSendTo(KrTool::deactivatedEvent, &Listener::deactivated, listener);
    manager->restorePreviousTool();
    manager->currentTool(tool("E"));
    EXPECT_EQ(listener->heard.size(), 2u) << "a new subscription works as new";
}

TEST_F(ToolManagerTest, RelaysSelectionChangesToTheToolAndItsListeners)
{
    manager->currentTool(tool("A"));
    // Activation has already told the tool of the selection, so both logs start afresh before the
    // change under test.
    log.clear();
    events->log.clear();
    manager->selectionMgr()->selectNode(world);
    EXPECT_EQ(log, Log{"A saw the selection change"});
    EXPECT_EQ(events->log, (Log{"sceneRefreshRequired", "selectionsChanged"}));

    // Holding on to the old selection manager keeps it alive, so it can still announce. The test
    // shows that the tool manager has stopped listening to it.
    const auto replaced = manager->selectionMgr();
    manager->selectionMgr(KrSelectionManager::create());
    events->log.clear();
    replaced->clearSelections();
    EXPECT_TRUE(events->log.empty()) << "a replaced selection manager is no longer relayed";
    manager->selectionMgr()->clearSelections();
    // Clearing announces even when nothing was selected, and the one change is relayed as two
    // events, the refresh and the selection change.
    EXPECT_EQ(events->log.size(), 2u);
}

// Listeners hear that the scene was modified before the refresh is requested, so they can react
// before it is drawn again.
TEST_F(ToolManagerTest, AToolsChangeOfTheSceneIsAnnouncedThenRefreshed)
{
    const auto a = tool("A");
    manager->currentTool(a);
    events->log.clear();
    a->notifyDependentsOfChange();
    EXPECT_EQ(events->log, (Log{"toolModifiedScene", "sceneRefreshRequired"}));
}

// The state manager is reached through the tool manager. A tool that was not given one throws a
// KrError with this text instead of answering null.
TEST_F(ToolManagerTest, AToolWithoutAManagerSaysSo)
{
    try {
        KrTool::create()->stateMgr();
        FAIL() << "a tool without a manager answered";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "tool has no tool manager");
    }
}

/// A data folder with the resource folder for the cursor file.
class CursorTest : public ToolManagerTest {
protected:
    void SetUp() override
    {
        ToolManagerTest::SetUp();
        // The folder and the handler are set through static functions and would outlast this
        // fixture. TearDown has to take both back, above all the handler, which captures this.
        KrVu3d::setDataFolder(data.path().string());
        KrUnhandledError::handler([this](const std::exception& error) {
            warnings.push_back(error.what());
            // The pointer form of dynamic_cast gives null for an error of another type, so the
            // check fails with a message and does not throw.
            EXPECT_NE(dynamic_cast<const KrWarning*>(&error), nullptr) << "reported as a warning";
            return true;
        });
    }
    void TearDown() override
    {
        KrUnhandledError::handler({});
        KrVu3d::setDataFolder(std::nullopt);
        ToolManagerTest::TearDown();
    }
    void writeCursor(const std::string& bytes) { data.write("resources/KR Resources/rotate.cur", bytes); }

    TemporaryFolder data;
    std::vector<std::string> warnings;
};

TEST_F(CursorTest, AnInteractiveToolShowsTheCursorOfItsFileAndObservesTheMouseWhileCurrent)
{
    // Two pixels side by side are enough for an image. The hot spot lies on the second one, x = 1,
    // so a value left at zero would be noticed.
    const std::string file = cursor_bytes::file(
        {{.width = 2, .height = 1, .bitCount = 32, .hotSpotX = 1,
          .colourRows = cursor_bytes::colourRows(32, {{0xFF102030, 0x00000000}}),
          .maskRows = cursor_bytes::maskRows({"01"})}});
    writeCursor(file);
    const auto dragger = KrInteractiveTool::create();
    manager->currentTool(dragger);
    ASSERT_TRUE(shownCursor());
    // Compares the images by value with a separate reading of the same file, so it does not matter
    // whether the tool shares its image.
    EXPECT_EQ(*shownCursor(), KrCursorFileReader::readFile((data.path() / "resources/KR Resources/rotate.cur").string()));
    EXPECT_EQ(shownCursor()->hotSpotX, 1);
    EXPECT_EQ(manager->mouseMgr()->observers(), KrMouseManager::Observers{dragger});
    manager->currentTool(tool("A"));
    // Making another tool current also took the dragger off the list; otherwise it would still be
    // offered presses.
    EXPECT_TRUE(manager->mouseMgr()->observers().empty());
    EXPECT_TRUE(warnings.empty());
}

// The first kind of failure is a missing file, the second a file that cannot be read as a cursor.
// Both have to leave the arrow and give one warning that names the file.
TEST_F(CursorTest, WithoutAReadableCursorFileTheArrowIsShownAndTheUserWarnedOnce)
{
    for (const std::string& bytes : {std::string(), std::string("not a cursor")}) {
        // Without bytes no file is written at all, which is the missing case.
        if (!bytes.empty())
            writeCursor(bytes);
        warnings.clear();
        for (int activation = 0; activation < 2; ++activation) {
            // Switching to another tool in between makes the interactive tool's activation a real
            // change both times.
            manager->currentTool(tool("A"));
            manager->currentTool(KrInteractiveTool::create());
            EXPECT_EQ(shownCursor(), nullptr) << "the standard arrow";
        }
        // Two new interactive tools were activated but one warning came, so the failure is
        // remembered beyond a single tool. The list is emptied for each case, so the unreadable
        // file gets a warning of its own.
        ASSERT_EQ(warnings.size(), 1u) << (bytes.empty() ? "missing" : "unreadable");
        EXPECT_NE(warnings[0].find("rotate.cur"), std::string::npos) << warnings[0];
    }
}

} // namespace
