#include "bench/HundredShapeScene.h"

#include "foundation/KrVu3d.h"
#include "geometry/KrVertexGeometry.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrRenderingContext.h"
#include "platform/gui/EventLoop.h"
#include "scene/SgDefaultWorld.h"
#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "shapes/SgVertexShape.h"
#include "testing/BitmapFiles.h"
#include "textures/KrPlanarTextureMap.h"
#include "textures/KrTexture.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"
#include "view/KrRenderManager.h"
#include "view/SgLight.h"
#include "view/SgPerspectiveCamera.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

std::shared_ptr<KrVertexGeometry> cube()
{
    auto geometry = KrVertexGeometry::create();
    for (const Point3D corner : {Point3D(-0.5, -0.5, 0.5), Point3D(0.5, -0.5, 0.5), Point3D(0.5, 0.5, 0.5),
                                 Point3D(-0.5, 0.5, 0.5), Point3D(-0.5, -0.5, -0.5), Point3D(0.5, -0.5, -0.5),
                                 Point3D(0.5, 0.5, -0.5), Point3D(-0.5, 0.5, -0.5)})
        geometry->addVertexAt(corner);
    for (const auto& face : std::vector<std::vector<int>>{
             {1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}})
        geometry->addFaceWithVertexIndices(face);
    geometry->componentsChanged();
    return geometry;
}

/// A wavy square of side 1 made of 40 x 40 quads, each split into two triangles.
std::shared_ptr<KrVertexGeometry> wavyMesh()
{
    constexpr int cells = 40;
    auto geometry = KrVertexGeometry::create();
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column) {
            const double x = double(column) / cells - 0.5, y = double(row) / cells - 0.5;
            geometry->addVertexAt({x, y, 0.05 * std::sin(12 * x) * std::cos(12 * y)});
        }
    const auto at = [](int row, int column) { return row * (cells + 1) + column + 1; };
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            geometry->addFaceWithVertexIndices({at(row, column), at(row, column + 1), at(row + 1, column + 1)});
            geometry->addFaceWithVertexIndices({at(row, column), at(row + 1, column + 1), at(row + 1, column)});
        }
    geometry->componentsChanged();
    return geometry;
}

} // namespace

HundredShapeScene& HundredShapeScene::instance()
{
    static HundredShapeScene scene;
    return scene;
}

HundredShapeScene::HundredShapeScene()
    : world_(std::make_shared<SgDefaultWorld>()), camera_(SgPerspectiveCamera::create()), group_(SgPart::create()),
      presenter_(KrOpenglPresenter::create()), manager_(KrRenderManager::createDefaultForDisplay())
{
    KrVu3d::setDataFolder(data_.path().string());
    writeBitmapOfOneColour(data_.path() / "BITMAPS" / "cloth.bmp", 64, 64, {40, 160, 60});
    KrRenderingContext::createDefaultContext();

    camera_->position({0, -14, 11});
    camera_->lookAtUp({0, 0, 0}, {0, 0, 1});
    world_->addCamera(camera_);
    auto light = SgLight::create();
    light->position(camera_->position());
    world_->addChildAfter(light, world_->cameraSwitch().get());
    world_->addChild(group_);

    const auto box = cube();
    for (int i = 0; i < 99; ++i) {
        const Point3D place((i % 10 - 4.5) * 1.5, (i / 10 - 4.5) * 1.5, 0);
        const auto color = std::make_shared<KrRgb>(0.3 + 0.07 * (i % 10), 0.4, 0.9 - 0.08 * (i / 10));
        if (i % 2 == 0) {
            auto sphere = SgSphere::create();
            sphere->radius(0.6);
            sphere->shapeRgbColor(color);
            sphere->position(place);
            addShape(sphere);
        } else {
            auto shape = SgVertexShape::create();
            shape->geometry(box);
            shape->shapeRgbColor(color);
            shape->position(place);
            addShape(shape);
        }
    }
    auto cloth = SgVertexShape::create();
    cloth->geometry(wavyMesh());
    cloth->dimension({1.4, 1.4, 0.2});
    cloth->position({4.5 * 1.5, 4.5 * 1.5, 0});
    cloth->makeSmooth();
    cloth->texture(KrTexture::textureNamed("cloth.bmp"));
    auto map = std::make_shared<KrPlanarTextureMap>();
    map->projectionAxis('z');
    cloth->textureMap(map);
    addShape(cloth);

    presenter_->model(world_);
    presenter_->camera(camera_);
    presenter_->whenSendTo(KrOpenglPresenter::renderHookEvent, &KrRenderManager::renderModelOf, manager_);
    presenter_->view()->open(1024, 768);
    presenter_->view()->show();
    platform::EventLoop::callAfter(300, [] { platform::EventLoop::exit(0); });
    platform::EventLoop::run();
}

void HundredShapeScene::mode(Mode mode)
{
    manager_->useDisplayLists(mode != immediate);
    group_->isDisplayListEnabled(mode == listForTheGroup);
    for (const auto& shape : shapes_)
        shape->isDisplayListEnabled(mode == listPerShape);
}

void HundredShapeScene::drawFrame()
{
    presenter_->renderScene();
    benchmark::DoNotOptimize(Opengl.readPixelsAtExtent({0, 1}, {1, 1}));
}

Point2D HundredShapeScene::windowPointOf(const Point3D& point) const
{
    return presenter_->mapWorldToMsWindow(point);
}

void HundredShapeScene::addShape(const std::shared_ptr<SgShape>& shape)
{
    group_->addChild(shape);
    shapes_.push_back(shape);
}
