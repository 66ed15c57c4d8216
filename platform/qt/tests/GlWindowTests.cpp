#include "platform/gui/EventLoop.h"
#include "platform/gui/GlWindow.h"
#include "platform/gui/GlWindowListener.h"
#include "platform/gui/GuiApplication.h"
#include "platform/qt/QtNatives.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const platform::GlSurfaceFormat viewFormat{.doubleBuffer = true, .redBits = 8, .greenBits = 8, .blueBits = 8, .depthBits = 24};

/// Writes down what a window reports, one line per report.
class Recorder : public platform::GlWindowListener {
public:
    void surfaceCreated() override { log.push_back("created"); }
    void surfaceAboutToBeDestroyed() override { log.push_back("destroyed"); }
    void paintRequested() override { log.push_back("paint"); }
    void updateRequested() override { log.push_back("update"); }
    void mousePressed(const platform::MouseEvent& event) override { mouse("press", event); }
    void mouseMoved(const platform::MouseEvent& event) override { mouse("move", event); }
    void mouseReleased(const platform::MouseEvent& event) override { mouse("release", event); }
    void keyPressed(const platform::KeyEvent& event) override
    {
        log.push_back("key " + event.name + (event.modifiers.shift ? " shift" : "") + (event.autoRepeat ? " repeat" : ""));
    }

    std::vector<std::string> log;

private:
    void mouse(const std::string& what, const platform::MouseEvent& event)
    {
        const char* buttons[] = {"none", "left", "middle", "right"};
        log.push_back(what + " " + buttons[int(event.button)] + " at " + std::to_string(int(event.x)) + ","
                      + std::to_string(int(event.y)) + (event.leftButton ? " left held" : "")
                      + (event.modifiers.control ? " control" : ""));
    }
};

class GlWindowTest : public ::testing::Test {
protected:
    static void runEventLoopFor(int milliseconds)
    {
        platform::EventLoop::callAfter(milliseconds, [] { platform::EventLoop::exit(0); });
        platform::EventLoop::run();
    }
    /// The reports after `from`.
    std::vector<std::string> since(std::size_t from) const
    {
        return {recorder.log.begin() + std::ptrdiff_t(from), recorder.log.end()};
    }

    platform::GuiApplication application;
    Recorder recorder;
};

TEST_F(GlWindowTest, ReportsItsNativeWindowsMakingAndEnd)
{
    {
        platform::GlWindow window(viewFormat, recorder);
        EXPECT_FALSE(window.isCreated());
        window.resize(40, 30);
        window.create();
        EXPECT_TRUE(window.isCreated());
        EXPECT_EQ(window.pixelWidth(), 40);
        EXPECT_EQ(window.pixelHeight(), 30);
        window.close();
        EXPECT_FALSE(window.isCreated());
        window.create();
    }
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"created", "destroyed", "created", "destroyed"}))
        << "the object's end closes the native window too";
}

TEST_F(GlWindowTest, ReportsMouseAndKeysInWindowPixels)
{
    platform::GlWindow window(viewFormat, recorder);
    window.create();
    QWindow& target = qWindowOf(window);
    const auto send = [&](QEvent&& event) { QCoreApplication::sendEvent(&target, &event); };
    send(QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton,
                     Qt::ControlModifier));
    send(QMouseEvent(QEvent::MouseMove, QPointF(12, 21), QPointF(12, 21), Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    send(QMouseEvent(QEvent::MouseButtonRelease, QPointF(13, 22), QPointF(13, 22), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    EXPECT_EQ(since(1), (std::vector<std::string>{"press left at 10,20 left held control", "move none at 12,21 left held",
                                                  "release left at 13,22", "key Up shift", "key Space repeat",
                                                  "key Esc", "key  shift"}))
        << "a modifier key has no name of its own, and is held once pressed";
}

TEST_F(GlWindowTest, PaintsWhenExposedAndAnswersRequestsForUpdatesOnce)
{
    platform::GlWindow window(viewFormat, recorder);
    window.resize(40, 30);
    window.show();
    runEventLoopFor(200);
    EXPECT_TRUE(window.isExposed());
    EXPECT_NE(std::find(recorder.log.begin(), recorder.log.end(), "paint"), recorder.log.end());
    const std::size_t before = recorder.log.size();
    window.requestUpdate();
    window.requestUpdate();
    window.requestUpdate();
    runEventLoopFor(200);
    EXPECT_EQ(since(before), std::vector<std::string>{"update"});
    runEventLoopFor(200);
    EXPECT_EQ(recorder.log.size(), before + 1) << "nothing while nothing is asked";
}

TEST_F(GlWindowTest, NamesTheKeysAsTheWindowSystemSpellsThemWithTheModifiersApart)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string reported;
    };
    platform::GlWindow window(viewFormat, recorder);
    window.create();
    const std::vector<Case> cases{{Qt::Key_Up, Qt::NoModifier, "key Up"},
                                  {Qt::Key_Down, Qt::ControlModifier, "key Down control"},
                                  {Qt::Key_Left, Qt::ShiftModifier, "key Left shift"},
                                  {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "key Right control shift"},
                                  {Qt::Key_Space, Qt::AltModifier, "key Space alt"},
                                  {Qt::Key_Escape, Qt::NoModifier, "key Esc"}};
    for (const Case& c : cases) {
        platform::KeyEvent seen;
        struct KeyListener : platform::GlWindowListener {
            platform::KeyEvent* seen;
            void keyPressed(const platform::KeyEvent& event) override { *seen = event; }
        } listener;
        listener.seen = &seen;
        platform::GlWindow keyed(viewFormat, listener);
        keyed.create();
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(&qWindowOf(keyed), &event);
        const std::string reported = "key " + seen.name + (seen.modifiers.control ? " control" : "") +
                                     (seen.modifiers.shift ? " shift" : "") + (seen.modifiers.alt ? " alt" : "");
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(GlWindowTest, ShowsACursorPictureWithItsHotSpotOrTheStandardArrow)
{
    platform::GlWindow window(viewFormat, recorder);
    window.create();
    // Two pixels: opaque red, then see-through.
    const platform::CursorImage image{2, 1, 1, 0, {255, 0, 0, 255, 0, 0, 0, 0}};
    window.cursor(&image);
    const QCursor shown = qWindowOf(window).cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(1, 0));
    const QImage picture = shown.pixmap().toImage().convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(picture.size(), QSize(2, 1));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0, 255));
    EXPECT_EQ(picture.pixelColor(1, 0).alpha(), 0);

    window.cursor(nullptr);
    EXPECT_EQ(qWindowOf(window).cursor().shape(), Qt::ArrowCursor);
    const platform::CursorImage empty{};
    window.cursor(&image);
    window.cursor(&empty);
    EXPECT_EQ(qWindowOf(window).cursor().shape(), Qt::ArrowCursor) << "a picture without pixels shows the arrow";
}

TEST_F(GlWindowTest, TheMouseIsGrabbedOnlyForANativeWindow)
{
    platform::GlWindow window(viewFormat, recorder);
    window.resize(40, 30);
    EXPECT_FALSE(window.grabMouse()) << "before the native window is made";
    window.show();
    runEventLoopFor(200);
    ASSERT_TRUE(window.isExposed());
    EXPECT_TRUE(window.grabMouse());
    window.releaseMouse();
    window.close();
    EXPECT_FALSE(window.grabMouse()) << "after the native window is gone";
}

} // namespace
