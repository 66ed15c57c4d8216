#pragma once

// The scene the benchmarks draw and pick in: the application, a shown window
// of 1024 x 768 and 100 shapes in a group, 50 spheres of 9 slices and stacks
// (a new sphere's), 49 boxes and one textured mesh of 3200 triangles, seen
// from above and in front, lit by one light at the camera.

#include "math/Point2D.h"
#include "math/Point3D.h"
#include "platform/gui/GuiApplication.h"
#include "testing/TemporaryFolder.h"

#include <memory>
#include <vector>

class KrOpenglPresenter;
class KrRenderManager;
class SgDefaultWorld;
class SgPart;
class SgPerspectiveCamera;
class SgShape;

class HundredShapeScene {
public:
    /// How frames are drawn: immediately, through one display list per
    /// shape, or through one list for the group that holds them all (as the
    /// game draws its table).
    enum Mode { immediate, listPerShape, listForTheGroup };

    /// The one scene of the program, made on first use.
    static HundredShapeScene& instance();

    void mode(Mode mode);
    /// One frame, presented, and finished by reading a pixel back.
    void drawFrame();

    const std::shared_ptr<KrOpenglPresenter>& presenter() const { return presenter_; }
    /// The shapes in the order they were added: a sphere at every even
    /// place, a box at every odd one, the mesh last. Place i lies at
    /// ((i mod 10 - 4.5) * 1.5, (i div 10 - 4.5) * 1.5, 0).
    const std::vector<std::shared_ptr<SgShape>>& shapes() const { return shapes_; }
    /// Where a world point shows in the window, in pixels from the top left.
    Point2D windowPointOf(const Point3D& point) const;

private:
    HundredShapeScene();
    void addShape(const std::shared_ptr<SgShape>& shape);

    platform::GuiApplication application_;
    TemporaryFolder data_;
    std::shared_ptr<SgDefaultWorld> world_;
    std::shared_ptr<SgPerspectiveCamera> camera_;
    std::shared_ptr<SgPart> group_;
    std::vector<std::shared_ptr<SgShape>> shapes_;
    std::shared_ptr<KrOpenglPresenter> presenter_;
    std::shared_ptr<KrRenderManager> manager_;
};
