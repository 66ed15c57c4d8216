#include "platform/gui/tests/GlWindowTesting.h"
#include "platform/qt/QtNatives.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <string>
#include <vector>

namespace {

using gl_window_testing::GlWindowTest;
using gl_window_testing::Recorder;
using gl_window_testing::viewFormat;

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


} // namespace
