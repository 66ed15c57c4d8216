#include "interaction/SgHitDetector.h"

#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "geometry/SgGeometryComponent.h"
#include "gl/KrOpenglLibrary.h"
#include "interaction/SgQuadricShapeIdRenderer.h"
#include "interaction/SgVertexShapeIdRenderer.h"
#include "scene/KrRgb.h"
#include "scene/SgDefaultWorld.h"
#include "scene/SgSwitchNode.h"
#include "shapes/SgLine.h"
#include "shapes/SgPart.h"
#include "shapes/SgQuadricShape.h"
#include "shapes/SgVertexShape.h"
#include "view/KrGenericRenderer.h"
#include "view/KrGraphRootRenderer.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"
#include "view/KrRenderManager.h"
#include "view/KrRenderSemaphore.h"
#include "view/SgCamera.h"
#include "view/SgPartRenderer.h"
#include "view/SgSwitchOperation.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const KrGlColor black{0, 0, 0};

/// Colours must reach the buffer as drawn: no lighting, dithering, blending
/// or texturing, whatever the last frame left switched on.
void drawFlatColours()
{
    for (const GLenum capability : {GL_LIGHTING, GL_DITHER, GL_BLEND, GL_TEXTURE_2D})
        Opengl.disable(capability);
}

} // namespace

SgHitDetector::SgHitDetector()
    : selectionSet_(krNew<SgComponentSelectionSet>()), shapeIdRenderer_(std::make_shared<SgVertexShapeIdRenderer>())
{
    pickManager_ = createDefaultForPicking(shapeIdRenderer_);
}

std::shared_ptr<KrRenderManager>
SgHitDetector::createDefaultForPicking(const std::shared_ptr<SgVertexShapeIdRenderer>& shapeIdRenderer)
{
    auto manager = std::make_shared<KrRenderManager>();
    manager->ignoreAttributes(true);
    manager->useDisplayLists(false);
    manager->forClassAndSubclassesUse<SgRootNode>(std::make_shared<KrGraphRootRenderer>());
    manager->forClassAndSubclassesUse<SgPart>(std::make_shared<SgPartRenderer>());
    manager->forClassAndSubclassesUse<SgVertexShape>(shapeIdRenderer);
    manager->forClassAndSubclassesUse<SgQuadricShape>(std::make_shared<SgQuadricShapeIdRenderer>());
    // The camera clears to its background colour, which would read as an
    // identifier unless it is black: the colours are cleared to black after it.
    manager->forClassAndSubclassesUse<SgCamera>(std::make_shared<KrGenericRenderer>([](SgSceneGraphNode& camera) {
        camera.renderBasic();
        Opengl.clearColor(black);
        Opengl.clear(GL_COLOR_BUFFER_BIT);
    }));
    manager->forClassUse<SgSwitchNode>(std::make_shared<SgSwitchOperation>());
    // A line has no identifier of its own (a selection holds shapes): drawn
    // here it would take the colour left current, another object's identifier.
    manager->forClassAndSubclassesUse<SgLine>(std::make_shared<KrGenericRenderer>([](SgSceneGraphNode&) {}));
    return manager;
}

KrRectangle SgHitDetector::pickRectangle() const
{
    // Halves go away from zero, as std::round takes them.
    const Point2D half{std::round(pickSize_.x / 2 + 0.5), std::round(pickSize_.y / 2 + 0.5)};
    return {{pickPoint_.x - half.x, pickPoint_.y - half.y}, {pickPoint_.x + half.x, pickPoint_.y + half.y}};
}

void SgHitDetector::execute()
{
    selectionSet_ = krNew<SgComponentSelectionSet>();
    if (!presenter_ || !presenter_->view()->isOpen())
        return;
    const auto block = pickBlock();
    if (!block)
        return;
    // Frames and picks take turns; inside a frame of this thread nothing is picked.
    const auto lock = KrOpenglPresenter::renderSemaphore();
    if (!lock->wait())
        return;
    const KrScopeExit release{[&lock] { lock->signal(); }};
    executeBasic(*block);
}

std::optional<SgHitDetector::Block> SgHitDetector::pickBlock() const
{
    const auto view = presenter_->view();
    const KrRectangle rectangle = pickRectangle();
    // Pixels outside the view hold nothing GL defines.
    const Block block{std::max(int(std::floor(rectangle.origin.x)), 0), std::max(int(std::floor(rectangle.origin.y)), 0),
                      std::min(int(std::floor(rectangle.corner.x)), view->width()),
                      std::min(int(std::floor(rectangle.corner.y)), view->height())};
    if (block.left >= block.right || block.top >= block.bottom)
        return std::nullopt;
    return block;
}

void SgHitDetector::drawInto(const Block& block) const
{
    // Nothing outside the block is read: drawing it would only cost time.
    Opengl.enable(GL_SCISSOR_TEST);
    Opengl.scissorxYWidthHeight(block.left, presenter_->view()->height() - block.bottom, block.right - block.left,
                                block.bottom - block.top);
}

void SgHitDetector::executeBasic(const Block& block)
{
    const auto& model = presenter_->model();
    const auto& camera = presenter_->camera();
    if (!model || !camera)
        throw KrError("presenter cannot be picked in", "it needs a world and a camera");
    camera->view(presenter_->view());
    model->switchToCamera(camera);

    shapeIdRenderer_->shouldRenderShapeId(true);
    shapeIdRenderer_->shouldTraverseChildren(true);
    pickManager_->initialNode(model);
    pickManager_->resetIdMap();
    {
        Opengl.pushAllAttributes();
        const KrScopeExit pop{[] { Opengl.popAttributes(); }};
        drawFlatColours();
        drawInto(block);
        Opengl.clearWithColor(black);
        pickManager_->render();
    }
    // The block is read in the view's own viewport, whatever the attributes restored.
    camera->setViewport();

    for (const auto& object : objectsIn(block)) {
        const auto shape = std::dynamic_pointer_cast<SgShape>(object);
        if (!shape)
            continue;
        if (shape->isQuadricShape()) {
            // A sphere or a cylinder has no components; it ends the search.
            selectionSet_->addShapeComponent(shape, nullptr);
            return;
        }
        if (shape->isVertexShape())
            pickComponentsOf(shape, block);
    }
}

void SgHitDetector::pickComponentsOf(const std::shared_ptr<SgShape>& shape, const Block& block)
{
    {
        Opengl.pushModelViewMatrix();
        const KrScopeExit popMatrix{[] { Opengl.popModelViewMatrix(); }};
        Opengl.pushAllAttributes();
        const KrScopeExit popAttributes{[] { Opengl.popAttributes(); }};
        drawInto(block);
        Opengl.clearWithColor(black);
        // The depth test and culling of the camera's set-up, which the
        // attributes restored after the first drawing may have switched off.
        drawFlatColours();
        Opengl.enable(GL_DEPTH_TEST);
        Opengl.enable(GL_CULL_FACE);
        Opengl.cullFace(GL_BACK);
        shape->applyTransformChainToParent();
        pickManager_->resetIdMap();
        shapeIdRenderer_->shouldRenderShapeId(false);
        shapeIdRenderer_->shouldTraverseChildren(false);
        shapeIdRenderer_->operateOn(*shape);
    }
    for (const auto& object : objectsIn(block))
        if (auto component = std::dynamic_pointer_cast<SgGeometryComponent>(object))
            selectionSet_->addShapeComponent(shape, std::move(component));
}

std::vector<int> SgHitDetector::idsIn(const Block& block) const
{
    const auto ids = KrByteRgb::integersSafeFromArray(Opengl.readPixelsWithin(
        KrGlRectangle{{double(block.left), double(block.top)}, {double(block.right), double(block.bottom)}}));

    // Each identifier with the squared distance of its nearest pixel to the pick point's pixel.
    const int x = int(std::floor(pickPoint_.x)), y = int(std::floor(pickPoint_.y));
    const int width = block.right - block.left;
    std::map<int, int> nearest;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0)
            continue;
        // The rows come from the bottom of the block up.
        const int column = block.left + int(i) % width, row = block.bottom - 1 - int(i) / width;
        const int distance = (column - x) * (column - x) + (row - y) * (row - y);
        const auto [entry, added] = nearest.emplace(ids[i], distance);
        if (!added)
            entry->second = std::min(entry->second, distance);
    }
    std::vector<int> ordered;
    for (const auto& [id, distance] : nearest)
        ordered.push_back(id);
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) { return nearest[a] < nearest[b]; });
    return ordered;
}

std::vector<std::shared_ptr<KrAbstractObject>> SgHitDetector::objectsIn(const Block& block) const
{
    return pickManager_->objectsWithIds(idsIn(block));
}
