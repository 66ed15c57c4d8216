/*
 * Tests the game window with a real GL view inside it, and apart from that the unattended prompts
 * and the message for a missing document. The fixture builds an application, a view and a window
 * for each test, with a Recorder and a list of chosen commands to show what was called. What
 * depends on the window system arrives through the event loop, so tests wait for it with
 * runUntil() before they check.
 */
#include "platform/qt/DesktopDocument.h"
#include "platform/qt/EventLoop.h"
#include "platform/qt/GameWindow.h"
#include "platform/qt/GlWindow.h"
#include "platform/qt/GlWindowListener.h"
#include "platform/qt/NoticeWindow.h"
#include "platform/qt/Prompt.h"
#include "platform/qt/WidgetApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

const platform::GlSurfaceFormat viewFormat{.doubleBuffer = true, .redBits = 8, .greenBits = 8, .blueBits = 8, .depthBits = 24};

// Writes the listener calls down in order, so that comparing the whole log also catches repeated
// or unexpected calls.
class Recorder : public platform::GameWindowListener {
public:
    void windowOpened() override { log.push_back("opened"); }
    void windowRestored() override { log.push_back("restored"); }
    void windowClosed() override { log.push_back("closed"); }
    std::vector<std::string> log;
};

/// A game window around a GL window, in a widget application of its own.
class GameWindowTest : public ::testing::Test {
protected:
    /// Runs the event loop until `done` holds or a second has passed.
    static bool runUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done() && std::chrono::steady_clock::now() < end) {
            // Ends the run below after 5 ms, so that the condition and the deadline are looked at
            // again even if no event arrives.
            platform::EventLoop::callAfter(5, [] { platform::EventLoop::exit(0); });
            platform::EventLoop::run();
        }
        // Asked once more, since the condition may have come true in the last run before the
        // deadline.
        return done();
    }

    // Members are built in this order and destroyed in reverse. The application comes first
    // because Qt windows need one, and the listeners and the list precede the objects that refer
    // to them.
    platform::WidgetApplication application{{"rackmoor"}};
    platform::GlWindowListener viewListener;
    platform::GlWindow view{viewFormat, viewListener};
    Recorder recorder;
    std::vector<std::string> chosen;
    platform::GameWindow window{recorder, "Rackmoor (test)",
                                {{"Help", {{"User's Guide", [this] { chosen.push_back("guide"); }},
                                           {"About Rackmoor", [this] { chosen.push_back("about"); }}}},
                                 {"Settings", {{"Overhead view", [this] { chosen.push_back("overhead"); }}}}},
                                view};
};

TEST_F(GameWindowTest, MenuItemsRunTheirCommands)
{
    EXPECT_TRUE(window.choose("Help", "About Rackmoor"));
    EXPECT_TRUE(window.choose("Settings", "Overhead view"));
    // The item exists, but under another menu, so the menu's name has to match as well. The next
    // line names a menu that does not exist; neither call may add to the list.
    EXPECT_FALSE(window.choose("Settings", "About Rackmoor"));
    EXPECT_FALSE(window.choose("View", "Overhead view"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"about", "overhead"}));
}

TEST_F(GameWindowTest, ReportsOpeningOnceAndClosing)
{
    window.place(5, 5, 320, 200);
    window.show();
    // An exposed view shows that the window system has really put the window on the screen.
    ASSERT_TRUE(runUntil([&] { return view.isExposed(); }));
    window.close();
    // The loop is not run after close(), so both the hidden state and the "closed" entry have to
    // be there as soon as it returns.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(GameWindowTest, TheViewFillsTheAreaBelowTheMenus)
{
    window.place(5, 5, 320, 200);
    window.show();
    // The size is part of the condition because the view may be exposed before it has its final
    // geometry. The 200 rows are expected for the view alone, without the menu bar.
    ASSERT_TRUE(runUntil([&] { return view.isExposed() && view.pixelWidth() == 320 && view.pixelHeight() == 200; }))
        << view.pixelWidth() << "x" << view.pixelHeight();
}

TEST_F(GameWindowTest, ReportsARestoreAfterAMinimise)
{
    window.show();
    ASSERT_TRUE(runUntil([&] { return view.isExposed(); }));
    window.minimise();
    window.restore();
    // Coming back from minimised must add "restored" and not a second "opened".
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"opened", "restored"}));
}

TEST_F(GameWindowTest, ANoticeHearsWhenAnotherWindowIsActivated)
{
    window.show();
    ASSERT_TRUE(runUntil([&] { return view.isExposed(); }));
    int deactivations = 0;
    platform::NoticeWindow notice("\n\n\n\n\tmade by us\n\n\t(example.org)", {}, [&] { ++deactivations; });
    notice.place(20, 15, 437, 243);
    notice.show();
    ASSERT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), "\n\n\n\n\tmade by us\n\n\t(example.org)");
    // Let the notice become active, then activate the game's view.
    runUntil([] { return false; });
    view.requestActivate();
    // At least one call is asked for, not exactly one, as the window system may move the
    // activation more than once.
    EXPECT_TRUE(runUntil([&] { return deactivations > 0; }));
}

// Runs without an application object, which works because an unattended prompt returns before it
// touches a widget.
TEST(Prompt, UnattendedPromptsAnswerAtOnce)
{
    platform::Prompt::answerUnattended(true);
    EXPECT_TRUE(platform::Prompt::warningOkToContinue("go on?"));
    platform::Prompt::answerUnattended(false);
    EXPECT_FALSE(platform::Prompt::warningOkToContinue("go on?"));
    platform::Prompt::error("shown to nobody");
    // The answer is shared by the process, so it is cleared to keep it from reaching later tests.
    platform::Prompt::answerByUser();
}

TEST(DesktopDocument, AMissingFileIsNamed)
{
    // The result is the message itself, with the path in it as it was given.
    EXPECT_EQ(platform::openDocument("/nonexistent/readme.htm"), "The file /nonexistent/readme.htm does not exist");
}

} // namespace
