#pragma once

#include "math/Point3D.h"
#include "scene/SgGroupNode.h"
#include "tools/ToolCommand.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class KrOpenglPresenter;
class KrRenderManager;
class SgDefaultWorld;
class SgLight;
class SgPerspectiveCamera;

/// What the commands that show a file in a window (view, pick) take: the
/// file, the window's size, and where the camera stands and looks.
struct ViewerOptions {
    std::string file;
    int width = 1024;
    int height = 768;
    std::optional<Point3D> camera;
    std::optional<Point3D> lookAt;

    /// Declares FILE and the options --size, --camera and --look-at, which
    /// fill these fields.
    void declare(KrCommandLineParser& parser);
};

/// The nodes of a geometry file or a scene file in a world of their own,
/// seen by a perspective camera that frames the box around their shapes from
/// +x, -y and +z (the world's z is up), looking at the box's centre, and lit
/// by one light at the camera, on black, in a view opened hidden at the
/// options' size. Each top node is drawn through a display list, as the game
/// draws its static geometry. The shape of a geometry file is named after
/// the file ("cube" for "cube.geo").
class Viewer {
public:
    Viewer(const SgGroupNode::Children& nodes, const ViewerOptions& options);
    ~Viewer();

    const std::shared_ptr<KrOpenglPresenter>& presenter() const { return presenter_; }

    /// Turns the camera about the vertical through the box's centre; it keeps
    /// looking at its point, and the light goes along.
    void turnCamera(double degrees);

    /// Reads the file as the options name it (before anything else, so that
    /// a file that cannot be read is refused without a display), makes the
    /// application, the default rendering context and the viewer, and answers
    /// what `use` answers. A file that cannot be read or shown, or no
    /// display, is refused: the reason goes to standard error after
    /// "rackmoor-tool" (and the command's name, for a missing display).
    static int runWith(const std::string& command, const ViewerOptions& options, const std::function<int(Viewer&)>& use);

private:
    /// How far from the centre the sphere around the box fills the narrower
    /// of the view's two fields of view.
    double framingDistance(double radius, const ViewerOptions& options) const;
    void aimCamera();

    std::shared_ptr<SgDefaultWorld> world_;
    std::shared_ptr<SgPerspectiveCamera> camera_;
    std::shared_ptr<SgLight> light_;
    std::shared_ptr<KrOpenglPresenter> presenter_;
    std::shared_ptr<KrRenderManager> manager_;
    Point3D centre_;
    Point3D lookAt_;
};
