#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

/// A test fixture with an application object, so that timers on the
/// user-interface event loop have a loop to fire from. run() runs the loop
/// until quit() or a generous deadline that only a broken test reaches.
class QtEventLoop : public ::testing::Test {
protected:
    void run()
    {
        QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(1); });
        EXPECT_EQ(QCoreApplication::exec(), 0) << "the deadline ended the loop";
    }
    /// Ends run() after `milliseconds` of event handling.
    void runFor(int milliseconds)
    {
        QTimer::singleShot(milliseconds, &application, quit);
        run();
    }
    static void quit() { QCoreApplication::exit(0); }

private:
    int argc = 1;
    char name[16] = "rackmoor-tests";
    char* argv[2] = {name, nullptr};

protected:
    QCoreApplication application{argc, argv};
};
