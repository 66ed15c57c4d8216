#pragma once

// The fixture of the view tests (and the picking tests above them): a world
// shown by a presenter in an open (hidden) view, drawn by a display render
// manager, with frames read back.

#include "geometry/KrVertexGeometry.h"
#include "platform/gui/ImageFile.h"
#include "scene/KrRgb.h"
#include "scene/SgDefaultWorld.h"
#include "shapes/SgSphere.h"
#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"
#include "view/KrRenderManager.h"
#include "view/SgLight.h"
#include "view/SgPerspectiveCamera.h"

#include <memory>
#include <vector>

/// A picture read back from a frame, addressed in window pixels (origin at
/// the top left).
struct Frame {
    platform::RgbImage image;

    Rgb at(double x, double y) const
    {
        return pixelOf(image.rgbRowsFromBottom, image.width, int(x), image.height - 1 - int(y));
    }
    bool isBackground(double x, double y, const Rgb& background = black) const { return at(x, y) == background; }
};

/// A mesh of the positions and the faces (1-based vertex numbers), numbered
/// and with its normals computed.
inline std::shared_ptr<KrVertexGeometry> meshOf(const std::vector<Point3D>& positions,
                                                const std::vector<std::vector<int>>& faces)
{
    auto geometry = KrVertexGeometry::create();
    for (const auto& position : positions)
        geometry->addVertexAt(position);
    for (const auto& face : faces)
        geometry->addFaceWithVertexIndices(face);
    geometry->componentsChanged();
    return geometry;
}

/// Two squares side by side in the z = 0 plane, facing +z: x from -2 to 0 and from 0 to 2, y from -1 to 1.
inline std::shared_ptr<KrVertexGeometry> twoSquares()
{
    return meshOf({{-2, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-2, 1, 0}, {2, -1, 0}, {2, 1, 0}}, {{1, 2, 3, 4}, {2, 5, 6, 3}});
}

/// An octahedron of triangles around the origin, its corners 1.5 away on the axes.
inline std::shared_ptr<KrVertexGeometry> octahedron()
{
    const double r = 1.5;
    return meshOf({{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}},
                  {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}, {2, 1, 6}, {3, 2, 6}, {4, 3, 6}, {1, 4, 6}});
}

class ViewTest : public GlTest {
protected:
    static constexpr int width = 160;
    static constexpr int height = 120;

    void SetUp() override
    {
        GlTest::SetUp();
        KrOpenglPresenter::resetRenderSemaphore();
        world = std::make_shared<SgDefaultWorld>();
        camera = world->addCamera(SgPerspectiveCamera::create());
        camera->position({0, 0, 10});
        camera->lookAtUp({0, 0, 0}, {0, 1, 0});
        presenter = KrOpenglPresenter::create();
        presenter->model(world);
        presenter->camera(camera);
        manager = KrRenderManager::createDefaultForDisplay();
        presenter->whenSendTo(KrOpenglPresenter::renderHookEvent, &KrRenderManager::renderModelOf, manager);
        presenter->view()->open(width, height);
    }

    void TearDown() override
    {
        presenter.reset();
        GlTest::TearDown();
    }

    Frame frame() { return {presenter->grabFrame()}; }

    /// A point light at the camera, drawn right after the camera.
    std::shared_ptr<SgLight> addLightAtCamera()
    {
        auto light = SgLight::create();
        light->position(camera->position());
        return world->addChildAfter(light, world->cameraSwitch().get());
    }

    /// A sphere of the colour at the position, added to `parent` (the world when none).
    std::shared_ptr<SgSphere> addSphere(const Point3D& position, std::shared_ptr<KrRgb> color, double radius = 1,
                                        SgGroupNode* parent = nullptr)
    {
        auto sphere = SgSphere::create();
        sphere->radius(radius);
        sphere->position(position);
        sphere->shapeRgbColor(std::move(color));
        (parent ? parent : world.get())->addChild(sphere);
        return sphere;
    }

    std::shared_ptr<SgDefaultWorld> world;
    std::shared_ptr<SgPerspectiveCamera> camera;
    std::shared_ptr<KrOpenglPresenter> presenter;
    std::shared_ptr<KrRenderManager> manager;
};
