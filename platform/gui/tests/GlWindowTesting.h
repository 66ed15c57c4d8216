#pragma once

#include "platform/gui/EventLoop.h"
#include "platform/gui/GlWindow.h"
#include "platform/gui/GlWindowListener.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl_window_testing {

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

} // namespace gl_window_testing
