#include "tools/ViewCommand.h"

#include "platform/gui/EventLoop.h"
#include "platform/gui/ImageFile.h"
#include "foundation/KrError.h"
#include "tools/Viewer.h"
#include "view/KrOverdrawCounter.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char* const usage = "usage: rackmoor-tool view FILE [--size WxH] [--screenshot PNG] [--frames N] [--overdraw]\n"
                          "                           [--camera X,Y,Z] [--look-at X,Y,Z] [--data DIR]\n";

struct ViewOptions {
    ViewerOptions viewer;
    std::optional<std::string> screenshot;
    std::optional<int> frames;
    bool overdraw = false;
};

/// The options, or the reason they are refused.
std::optional<ViewOptions> optionsFrom(const ToolArguments& arguments, std::string& refusal)
{
    ViewOptions options;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options.viewer.takeOption(arguments, i, refusal)) {
            if (!refusal.empty())
                return std::nullopt;
            continue;
        }
        if (argument == "--overdraw") {
            options.overdraw = true;
            continue;
        }
        if (argument != "--screenshot" && argument != "--frames") {
            if (argument.starts_with("--") || file) {
                refusal = "unexpected argument \"" + argument + "\"";
                return std::nullopt;
            }
            file = argument;
            continue;
        }
        if (i + 1 == arguments.size()) {
            refusal = argument + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (argument == "--frames") {
            options.frames = numberIn<int>(value);
            if (!options.frames || *options.frames < 1) {
                refusal = "--frames takes a number of frames, 1 or more";
                return std::nullopt;
            }
        } else {
            options.screenshot = value;
        }
    }
    if (!file) {
        refusal = "no file to view";
        return std::nullopt;
    }
    if (options.screenshot && options.frames) {
        refusal = "--screenshot and --frames do not go together";
        return std::nullopt;
    }
    if (options.overdraw && options.frames) {
        refusal = "--overdraw and --frames do not go together";
        return std::nullopt;
    }
    options.viewer.file = *file;
    return options;
}

int writePicture(const platform::RgbImage& picture, const std::string& path)
{
    const std::string error = platform::ImageFile::writePng(path, picture);
    if (error.empty())
        return toolSucceeded;
    std::cerr << "rackmoor-tool view: cannot write " << path << ": " << error << "\n";
    return toolRefused;
}

/// Shows the window and handles events until it has been drawn once (or a
/// few seconds have passed, for a window that is never shown).
void showAndWaitForTheFirstFrame(Viewer& viewer)
{
    struct FirstFrame : KrAbstractObject {
        void drawn() { platform::EventLoop::exit(0); }
    };
    const auto firstFrame = std::make_shared<FirstFrame>();
    viewer.presenter()->whenSendTo(KrOpenglPresenter::renderHookEvent, &FirstFrame::drawn, firstFrame);
    viewer.presenter()->view()->show();
    platform::EventLoop::callAfter(5000, [] { platform::EventLoop::exit(0); });
    platform::EventLoop::run();
    viewer.presenter()->removeEventsTriggeredFor(firstFrame);
}

/// Draws one frame counting the fragments each pixel receives, prints the
/// totals and, when asked, writes the counts as a grey picture.
int countOverdraw(Viewer& viewer, const std::optional<std::string>& picturePath)
{
    std::shared_ptr<KrOverdrawCounter> count;
    try {
        count = KrOverdrawCounter::countFrameOf(viewer.presenter());
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool view: " << error.what() << "\n";
        return toolRefused;
    }
    char line[160];
    std::snprintf(line, sizeof line, "fragments %llu pixels %llu per-pixel %.2f",
                  static_cast<unsigned long long>(count->fragments()), static_cast<unsigned long long>(count->pixels()),
                  count->fragmentsPerPixel());
    std::cout << line << std::endl;
    return picturePath ? writePicture(count->picture(), *picturePath) : toolSucceeded;
}

int timeFrames(Viewer& viewer, int frames)
{
    showAndWaitForTheFirstFrame(viewer);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        viewer.turnCamera(1);
        viewer.presenter()->renderScene();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[128];
    std::snprintf(line, sizeof line, "frames %d seconds %.3f frames/s %.1f", frames, seconds,
                  seconds > 0 ? frames / seconds : 0.0);
    std::cout << line << std::endl;
    return toolSucceeded;
}

} // namespace

int runViewCommand(const ToolArguments& arguments)
{
    std::string refusal;
    const auto options = optionsFrom(arguments, refusal);
    if (!options) {
        std::cerr << "rackmoor-tool view: " << refusal << "\n" << usage;
        return toolRefused;
    }
    return Viewer::runWith("view", options->viewer, [&](Viewer& viewer) {
        if (options->overdraw)
            return countOverdraw(viewer, options->screenshot);
        if (options->screenshot)
            return writePicture(viewer.presenter()->grabFrame(), *options->screenshot);
        if (options->frames)
            return timeFrames(viewer, *options->frames);
        viewer.presenter()->view()->show();
        return platform::EventLoop::run();
    });
}
