#include "tools/ViewCommand.h"

#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "geometry/KrVertexGeometry.h"
#include "gl/KrRenderingContext.h"
#include "platform/qt/EventLoop.h"
#include "platform/qt/GuiApplication.h"
#include "platform/qt/ImageFile.h"
#include "math/KrBoundingBox.h"
#include "scene/SgDefaultWorld.h"
#include "scenefiles/SgProxyResolution.h"
#include "scenefiles/SgSceneReader.h"
#include "shapes/SgVertexShape.h"
#include "tools/DataFile.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"
#include "view/KrRenderManager.h"
#include "view/SgLight.h"
#include "view/SgPerspectiveCamera.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>

namespace {

const char* const usage = "usage: rackmoor-tool view FILE [--size WxH] [--screenshot PNG] [--frames N]\n"
                          "                           [--camera X,Y,Z] [--look-at X,Y,Z] [--data DIR]\n";

struct ViewOptions {
    std::string file;
    int width = 1024;
    int height = 768;
    std::optional<std::string> screenshot;
    std::optional<int> frames;
    std::optional<Point3D> camera;
    std::optional<Point3D> lookAt;
};

/// The whole text as a number of the type, or nothing.
template <class Number>
std::optional<Number> numberIn(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Point3D> pointIn(std::string_view text)
{
    double coordinates[3];
    for (int i = 0; i < 3; ++i) {
        const auto comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const auto coordinate = numberIn<double>(text.substr(0, comma));
        if (!coordinate || !std::isfinite(*coordinate))
            return std::nullopt;
        coordinates[i] = *coordinate;
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return Point3D(coordinates[0], coordinates[1], coordinates[2]);
}

/// The options, or the reason they are refused.
std::optional<ViewOptions> optionsFrom(const ToolArguments& arguments, std::string& refusal)
{
    constexpr int largestSide = 16384;
    ViewOptions options;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--size" || argument == "--screenshot" || argument == "--frames"
                                || argument == "--camera" || argument == "--look-at";
        if (!takesValue) {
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
        if (argument == "--size") {
            const auto x = value.find('x');
            const auto width = numberIn<int>(std::string_view(value).substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : numberIn<int>(std::string_view(value).substr(x + 1));
            if (!width || !height || *width < 1 || *height < 1 || *width > largestSide || *height > largestSide) {
                refusal = "--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(largestSide);
                return std::nullopt;
            }
            options.width = *width;
            options.height = *height;
        } else if (argument == "--frames") {
            options.frames = numberIn<int>(value);
            if (!options.frames || *options.frames < 1) {
                refusal = "--frames takes a number of frames, 1 or more";
                return std::nullopt;
            }
        } else if (argument == "--screenshot") {
            options.screenshot = value;
        } else {
            auto& point = argument == "--camera" ? options.camera : options.lookAt;
            point = pointIn(value);
            if (!point) {
                refusal = argument + " takes a point X,Y,Z";
                return std::nullopt;
            }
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
    options.file = *file;
    return options;
}

/// Whether the file is a scene file (".stb", in any case) rather than a geometry file.
bool isSceneFile(const std::string& file)
{
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".stb";
}

/// The path of the file to show: the file itself, or the one of that name
/// below the Parts folder (a scene file) or the geometry folder.
std::string pathToShow(const std::string& file)
{
    return dataFilePath(file, isSceneFile(file) ? &SgAbstractNode::pathOfPartNamed : &KrVertexGeometry::pathOfGeometryNamed);
}

/// Reads the file as the nodes to show: the top nodes of a scene file, or
/// one shape of a geometry file. Scene files resolve their proxies as given
/// (the textures of the cached resolution need the default rendering context).
SgGroupNode::Children nodesToShow(const std::string& path, bool scene, const SgProxyResolution& resolution)
{
    SgGroupNode::Children nodes;
    if (scene) {
        for (const auto& node : SgSceneReader(resolution).readFile(path))
            if (auto top = std::dynamic_pointer_cast<SgSceneGraphNode>(node))
                nodes.push_back(std::move(top));
    } else {
        auto shape = SgVertexShape::create();
        shape->geometry(KrVertexGeometry::loadFromFilename(path));
        nodes.push_back(std::move(shape));
    }
    return nodes;
}

/// The box in world coordinates around the geometries of every shape of the
/// world; an empty box when there is none.
std::shared_ptr<KrBoundingBox> boxAroundShapesOf(const SgGroupNode& world)
{
    auto box = KrBoundingBox::create();
    for (const auto& node : world.allDescendents()) {
        auto* shape = dynamic_cast<SgShape*>(node.get());
        if (!shape || !shape->geometry())
            continue;
        auto shapeBox = KrBoundingBox::create();
        shapeBox->corners(shape->mapGeometryPositionsToWorld(shape->geometry()->boundingBox()->corners()));
        box->addBoundingBox(*shapeBox);
    }
    return box;
}

/// Nodes in a world of their own, seen by a perspective camera that frames
/// the box around their shapes from +x, -y and +z (the world's z is up),
/// looking at the box's centre, and lit by one light at the camera, on black.
/// Each top node is drawn through a display list, as the game draws its
/// static geometry.
class Viewer {
public:
    Viewer(const SgGroupNode::Children& nodes, const ViewOptions& options)
        : world_(std::make_shared<SgDefaultWorld>()), camera_(world_->addCamera(SgPerspectiveCamera::create())),
          light_(SgLight::create()), presenter_(KrOpenglPresenter::create()),
          manager_(KrRenderManager::createDefaultForDisplay())
    {
        world_->addChildAfter(light_, world_->cameraSwitch().get());
        for (const auto& node : nodes) {
            if (!node->isDisplayListEnabled())
                node->enableDisplayList();
            world_->addChild(node);
        }
        const auto box = boxAroundShapesOf(*world_);
        if (box->isEmpty())
            throw KrError("nothing to show", options.file + " has no shape");
        centre_ = box->center();
        // The radius of the sphere around the box, which the view must hold.
        const double radius = std::max(box->extent().r() / 2, 1e-6);
        lookAt_ = options.lookAt.value_or(centre_);
        camera_->position(options.camera.value_or(centre_ + framingDistance(radius, options) * Point3D(1, -1, 1).normalized()));
        const double distance = (camera_->position() - centre_).r();
        camera_->nearPlane(std::max((distance - radius) / 2, radius * 1e-3));
        camera_->farPlane(distance + 2 * radius);
        aimCamera();

        presenter_->model(world_);
        presenter_->camera(camera_);
        presenter_->whenSendTo(KrOpenglPresenter::renderHookEvent, &KrRenderManager::renderModelOf, manager_);
        presenter_->view()->title("rackmoor-tool view " + std::filesystem::path(options.file).filename().string());
        presenter_->view()->open(options.width, options.height);
    }

    KrOpenglPresenter& presenter() const { return *presenter_; }

    /// Turns the camera about the vertical through the box's centre; it keeps
    /// looking at its point, and the light goes along.
    void turnCamera(double degrees)
    {
        const double angle = degrees * std::numbers::pi / 180;
        const Point3D offset = camera_->position() - centre_;
        camera_->position(centre_ + Point3D(offset.x() * std::cos(angle) - offset.y() * std::sin(angle),
                                            offset.x() * std::sin(angle) + offset.y() * std::cos(angle), offset.z()));
        aimCamera();
    }

private:
    /// How far from the centre the sphere around the box fills the narrower
    /// of the view's two fields of view.
    double framingDistance(double radius, const ViewOptions& options) const
    {
        const double vertical = camera_->fieldOfView() / 2 * std::numbers::pi / 180;
        const double horizontal = std::atan(std::tan(vertical) * options.width / options.height);
        return radius / std::sin(std::min(vertical, horizontal));
    }

    void aimCamera()
    {
        const Point3D sight = lookAt_ - camera_->position();
        // Looking straight up or down, the world's y stands for up.
        const bool vertical = std::hypot(sight.x(), sight.y()) < 1e-9 * sight.r();
        camera_->lookAtUp(lookAt_, vertical ? Point3D(0, 1, 0) : Point3D(0, 0, 1));
        light_->position(camera_->position());
    }

    std::shared_ptr<SgDefaultWorld> world_;
    std::shared_ptr<SgPerspectiveCamera> camera_;
    std::shared_ptr<SgLight> light_;
    std::shared_ptr<KrOpenglPresenter> presenter_;
    std::shared_ptr<KrRenderManager> manager_;
    Point3D centre_;
    Point3D lookAt_;
};

int writeScreenshot(Viewer& viewer, const std::string& path)
{
    const std::string error = platform::ImageFile::writePng(path, viewer.presenter().grabFrame());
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
    viewer.presenter().whenSendTo(KrOpenglPresenter::renderHookEvent, &FirstFrame::drawn, firstFrame);
    viewer.presenter().view()->show();
    platform::EventLoop::callAfter(5000, [] { platform::EventLoop::exit(0); });
    platform::EventLoop::run();
    viewer.presenter().removeEventsTriggeredFor(firstFrame);
}

int timeFrames(Viewer& viewer, int frames)
{
    showAndWaitForTheFirstFrame(viewer);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        viewer.turnCamera(1);
        viewer.presenter().renderScene();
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
    const bool scene = isSceneFile(options->file);
    std::string path;
    SgGroupNode::Children nodes;
    try {
        path = pathToShow(options->file);
        // Read before anything else, so that a file that cannot be read is
        // refused without a display; bitmaps are read as textures would read them.
        nodes = nodesToShow(path, scene, SgProxyResolution::withoutRenderingContext());
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool: " << error.what() << "\n";
        return toolRefused;
    }
    if (const auto problem = platform::GuiApplication::displayProblem()) {
        std::cerr << "rackmoor-tool view: " << *problem << "; the view needs a display (xvfb-run gives one)\n";
        return toolRefused;
    }
    const platform::GuiApplication application;
    KrRenderingContext::createDefaultContext();
    // The window and its context go first, then the default context, then the application.
    const KrScopeExit defaultContextGone{[] { KrRenderingContext::destroyDefaultContext(); }};
    std::optional<Viewer> shown;
    try {
        // A scene again, now with the textures the view draws.
        if (scene)
            nodes = nodesToShow(path, scene, SgProxyResolution::cached());
        shown.emplace(nodes, *options);
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool: " << error.what() << "\n";
        return toolRefused;
    }
    Viewer& viewer = *shown;
    if (options->screenshot)
        return writeScreenshot(viewer, *options->screenshot);
    if (options->frames)
        return timeFrames(viewer, *options->frames);
    viewer.presenter().view()->show();
    return platform::EventLoop::run();
}
