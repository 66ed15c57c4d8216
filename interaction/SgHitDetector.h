#pragma once

#include "foundation/KrAbstractObject.h"
#include "interaction/SgComponentSelectionSet.h"
#include "math/Point2D.h"

#include <memory>
#include <optional>
#include <vector>

class KrOpenglPresenter;
class KrRenderManager;
class SgShape;
class SgVertexShapeIdRenderer;

/// Finds what lies under a window point of a presenter's view: it draws the
/// presenter's world once more, into the back buffer that is never shown,
/// with every pickable shape in a flat colour that encodes a number, reads
/// the block of pixels around the point and turns the colours found there
/// into shapes; for each mesh found it draws that mesh alone with every
/// face, edge and vertex in its own colour to find the components under the
/// point. The result is a selection set: the shape nearest the point first.
///
/// Window points count pixels from the top left: the pixel (x, y) spans
/// x to x + 1 and y to y + 1, and is row height - 1 - y of the GL window.
/// The block is the 6 x 6 pixels from (x - 3, y - 3) to (x + 2, y + 2),
/// cut to the view; nothing is drawn outside it.
///
/// A detector serves one pick: make it, set the presenter and the point,
/// execute, read the selection set.
class SgHitDetector : public KrAbstractObject {
public:
    SgHitDetector();
    static std::shared_ptr<SgHitDetector> create() { return krNew<SgHitDetector>(); }
    /// A render manager that draws for picking: the root, parts and
    /// switches as for display, cameras as for display but clearing to
    /// black (identifier 0), meshes and quadrics in identifier colours, no
    /// lights, attributes ignored, no display lists. Meshes are drawn by
    /// `shapeIdRenderer`.
    static std::shared_ptr<KrRenderManager>
    createDefaultForPicking(const std::shared_ptr<SgVertexShapeIdRenderer>& shapeIdRenderer);

    const std::shared_ptr<KrOpenglPresenter>& presenter() const { return presenter_; }
    void presenter(std::shared_ptr<KrOpenglPresenter> value) { presenter_ = std::move(value); }
    const Point2D& pickPoint() const { return pickPoint_; }
    void pickPoint(const Point2D& point) { pickPoint_ = point; }
    const Point2D& pickSize() const { return pickSize_; }
    /// The block read around the pick point, in window coordinates: the pick
    /// point minus and plus half the pick size plus a half, rounded.
    KrRectangle pickRectangle() const;

    /// Picks: the selection set then holds what was found. Nothing is found
    /// while the view is closed; the presenter needs a camera.
    void execute();
    const std::shared_ptr<SgComponentSelectionSet>& selectionSet() const { return selectionSet_; }

    const std::shared_ptr<KrRenderManager>& pickManager() const { return pickManager_; }
    const std::shared_ptr<SgVertexShapeIdRenderer>& shapeIdRenderer() const { return shapeIdRenderer_; }

private:
    /// The pixels read, in window pixels from the top left: columns left to
    /// right - 1, rows top to bottom - 1.
    struct Block {
        int left, top, right, bottom;
    };

    void executeBasic(const Block& block);
    /// Draws the mesh alone, each component in its own colour, and adds the
    /// components found to the selection set.
    void pickComponentsOf(const std::shared_ptr<SgShape>& shape, const Block& block);
    /// The block around the pick point, cut to the view; none when nothing of it lies in the view.
    std::optional<Block> pickBlock() const;
    /// Drawing and clearing touch the block alone, until the attributes are popped.
    void drawInto(const Block& block) const;
    /// The identifiers drawn in the block, each once, the nearest to the
    /// pick point first.
    std::vector<int> idsIn(const Block& block) const;
    std::vector<std::shared_ptr<KrAbstractObject>> objectsIn(const Block& block) const;

    std::shared_ptr<KrOpenglPresenter> presenter_;
    Point2D pickPoint_;
    Point2D pickSize_{4, 4};
    std::shared_ptr<SgComponentSelectionSet> selectionSet_;
    std::shared_ptr<KrRenderManager> pickManager_;
    std::shared_ptr<SgVertexShapeIdRenderer> shapeIdRenderer_;
};
