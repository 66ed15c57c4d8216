#pragma once

#include "foundation/KrAbstractObject.h"
#include "interaction/SgComponentSelectionSet.h"
#include "interaction/SgQualifiedComponent.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class KrGeometry;
class SgEdge;
class SgFace;
class SgGeometryComponent;
class SgSceneGraphNode;
class SgShape;
class SgVertex;

/// What the user has selected in the view: whole nodes and, within selected
/// vertex shapes, single vertices, edges and faces. A click hands it the
/// pick's selection set (selectSingleObjectIn), which it turns into a change
/// by a fixed rule. Every change is announced with "selectionsChanged",
/// unless notifications are suppressed.
///
/// Whenever a qualified component is selected, its shape is selected too.
class KrSelectionManager : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view selectionsChangedEvent = "selectionsChanged";

    enum class SelectionMode { multiple, single };

    using Nodes = std::vector<std::shared_ptr<SgSceneGraphNode>>;
    using QualifiedComponents = SgComponentSelectionSet::QualifiedComponents;

    /// Empty, in multiple mode, enabled, announcing changes.
    static std::shared_ptr<KrSelectionManager> create() { return krNew<KrSelectionManager>(); }

    SelectionMode selectionMode() const { return selectionMode_; }
    void allowSingleSelection() { selectionMode_ = SelectionMode::single; }
    bool selectionEnabled() const { return selectionEnabled_; }
    /// While disabled, selectNodeBasic, selectQualifiedComponent and
    /// selectSingleObjectIn do nothing.
    void enable() { selectionEnabled_ = true; }
    void disable() { selectionEnabled_ = false; }

    // What is selected, in selection order.
    const Nodes& nodes() const { return nodes_; }
    const QualifiedComponents& qualifiedComponents() const { return qualifiedComponents_; }
    std::vector<std::shared_ptr<SgShape>> shapes() const;
    std::vector<std::shared_ptr<KrGeometry>> geometry() const;
    QualifiedComponents qualifiedVertices() const;
    QualifiedComponents qualifiedEdges() const;
    QualifiedComponents qualifiedFaces() const;
    std::vector<std::shared_ptr<SgVertex>> vertices() const;
    std::vector<std::shared_ptr<SgEdge>> edges() const;
    std::vector<std::shared_ptr<SgFace>> faces() const;
    /// The selected qualified components of the shape (by identity).
    QualifiedComponents qualifiedComponentsFor(const SgShape& shape) const;
    std::vector<std::shared_ptr<SgVertex>> verticesForShape(const SgShape& shape) const;
    std::vector<std::shared_ptr<SgEdge>> edgesForShape(const SgShape& shape) const;
    std::vector<std::shared_ptr<SgFace>> facesForShape(const SgShape& shape) const;
    bool isNodeSelected(const SgSceneGraphNode& node) const;
    /// Its shape is selected and so is a qualified component with the
    /// identical shape and component.
    bool isQualifiedComponentSelected(const SgQualifiedComponent& component) const;

    // Changing the selection.
    /// A qualified component to selectQualifiedComponent, any other node to selectNode.
    void select(const std::shared_ptr<KrAbstractObject>& object);
    /// Appends the node unless it is selected already; announces nothing.
    void selectNodeBasic(const std::shared_ptr<SgSceneGraphNode>& node);
    /// selectNodeBasic, then announces, even when nothing changed.
    void selectNode(const std::shared_ptr<SgSceneGraphNode>& node);
    /// A toggle: deselects the component when it is selected; otherwise
    /// selects its shape and it, and announces.
    void selectQualifiedComponent(const std::shared_ptr<SgQualifiedComponent>& component);
    /// Removes the first selected component equal to it, and announces when
    /// one was removed; the shape stays selected.
    void deselectQualifiedComponent(const SgQualifiedComponent& component);
    /// The set's first vertex, else its first edge, else its first face, to
    /// selectQualifiedComponent; nothing when it has none.
    void selectSingleComponentIn(const SgComponentSelectionSet& set);
    /// What a click does with the set the pick found under the pointer.
    void selectSingleObjectIn(SgComponentSelectionSet set);
    void clearSelectionsQuietly();
    void clearSelections();

    // Announcing.
    bool notificationSuppressed() const { return notificationSuppressed_; }
    /// Announces "selectionsChanged" unless notifications are suppressed.
    void onSelectionsChanged();
    /// Runs `action` with notifications suppressed, and announces nothing
    /// afterwards; it does not nest.
    void suppressChangeNotificationDuring(const std::function<void()>& action);

private:
    template <class Component>
    static std::vector<std::shared_ptr<Component>> componentsOf(const QualifiedComponents& qualified);

    Nodes nodes_;
    QualifiedComponents qualifiedComponents_;
    SelectionMode selectionMode_ = SelectionMode::multiple;
    bool selectionEnabled_ = true;
    bool notificationSuppressed_ = false;
};
