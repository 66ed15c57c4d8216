#include "interaction/KrSelectionManager.h"

#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "shapes/SgShape.h"

#include <algorithm>

namespace {

using QualifiedComponents = KrSelectionManager::QualifiedComponents;

QualifiedComponents qualifiedOfKind(const QualifiedComponents& all, bool (SgQualifiedComponent::*kind)() const)
{
    QualifiedComponents selected;
    for (const auto& component : all)
        if (((*component).*kind)())
            selected.push_back(component);
    return selected;
}

} // namespace

template <class Component>
std::vector<std::shared_ptr<Component>> KrSelectionManager::componentsOf(const QualifiedComponents& qualified)
{
    std::vector<std::shared_ptr<Component>> components;
    for (const auto& each : qualified)
        if (auto component = std::dynamic_pointer_cast<Component>(each->component()))
            components.push_back(std::move(component));
    return components;
}

std::vector<std::shared_ptr<SgShape>> KrSelectionManager::shapes() const
{
    std::vector<std::shared_ptr<SgShape>> shapes;
    for (const auto& node : nodes_)
        if (auto shape = std::dynamic_pointer_cast<SgShape>(node))
            shapes.push_back(std::move(shape));
    return shapes;
}

std::vector<std::shared_ptr<KrGeometry>> KrSelectionManager::geometry() const
{
    std::vector<std::shared_ptr<KrGeometry>> geometries;
    for (const auto& shape : shapes())
        geometries.push_back(shape->geometry());
    return geometries;
}

QualifiedComponents KrSelectionManager::qualifiedVertices() const
{
    return qualifiedOfKind(qualifiedComponents_, &SgQualifiedComponent::isVertex);
}

QualifiedComponents KrSelectionManager::qualifiedEdges() const
{
    return qualifiedOfKind(qualifiedComponents_, &SgQualifiedComponent::isEdge);
}

QualifiedComponents KrSelectionManager::qualifiedFaces() const
{
    return qualifiedOfKind(qualifiedComponents_, &SgQualifiedComponent::isFace);
}

std::vector<std::shared_ptr<SgVertex>> KrSelectionManager::vertices() const
{
    return componentsOf<SgVertex>(qualifiedComponents_);
}

std::vector<std::shared_ptr<SgEdge>> KrSelectionManager::edges() const
{
    return componentsOf<SgEdge>(qualifiedComponents_);
}

std::vector<std::shared_ptr<SgFace>> KrSelectionManager::faces() const
{
    return componentsOf<SgFace>(qualifiedComponents_);
}

QualifiedComponents KrSelectionManager::qualifiedComponentsFor(const SgShape& shape) const
{
    QualifiedComponents selected;
    for (const auto& component : qualifiedComponents_)
        if (component->shape().get() == &shape)
            selected.push_back(component);
    return selected;
}

std::vector<std::shared_ptr<SgVertex>> KrSelectionManager::verticesForShape(const SgShape& shape) const
{
    return componentsOf<SgVertex>(qualifiedComponentsFor(shape));
}

std::vector<std::shared_ptr<SgEdge>> KrSelectionManager::edgesForShape(const SgShape& shape) const
{
    return componentsOf<SgEdge>(qualifiedComponentsFor(shape));
}

std::vector<std::shared_ptr<SgFace>> KrSelectionManager::facesForShape(const SgShape& shape) const
{
    return componentsOf<SgFace>(qualifiedComponentsFor(shape));
}

bool KrSelectionManager::isNodeSelected(const SgSceneGraphNode& node) const
{
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const auto& each) { return each.get() == &node; });
}

bool KrSelectionManager::isQualifiedComponentSelected(const SgQualifiedComponent& component) const
{
    if (!component.shape() || !isNodeSelected(*component.shape()))
        return false;
    return std::any_of(qualifiedComponents_.begin(), qualifiedComponents_.end(), [&](const auto& each) {
        return each->shape() == component.shape() && each->component() == component.component();
    });
}

void KrSelectionManager::select(const std::shared_ptr<KrAbstractObject>& object)
{
    if (auto component = std::dynamic_pointer_cast<SgQualifiedComponent>(object))
        selectQualifiedComponent(component);
    else if (auto node = std::dynamic_pointer_cast<SgSceneGraphNode>(object))
        selectNode(node);
    else
        throw KrError("cannot select", object ? object->printString() : "none");
}

void KrSelectionManager::selectNodeBasic(const std::shared_ptr<SgSceneGraphNode>& node)
{
    if (selectionEnabled_ && node && !isNodeSelected(*node))
        nodes_.push_back(node);
}

void KrSelectionManager::selectNode(const std::shared_ptr<SgSceneGraphNode>& node)
{
    selectNodeBasic(node);
    onSelectionsChanged();
}

void KrSelectionManager::selectQualifiedComponent(const std::shared_ptr<SgQualifiedComponent>& component)
{
    if (!selectionEnabled_ || !component)
        return;
    if (isQualifiedComponentSelected(*component)) {
        deselectQualifiedComponent(*component);
        return;
    }
    selectNodeBasic(component->shape());
    qualifiedComponents_.push_back(component);
    onSelectionsChanged();
}

void KrSelectionManager::deselectQualifiedComponent(const SgQualifiedComponent& component)
{
    const auto found = std::find_if(qualifiedComponents_.begin(), qualifiedComponents_.end(),
                                    [&](const auto& each) { return *each == component; });
    if (found == qualifiedComponents_.end())
        return;
    qualifiedComponents_.erase(found);
    onSelectionsChanged();
}

void KrSelectionManager::selectSingleComponentIn(const SgComponentSelectionSet& set)
{
    for (const auto& ofKind : {set.qualifiedVertices(), set.qualifiedEdges(), set.qualifiedFaces()}) {
        if (!ofKind.empty()) {
            selectQualifiedComponent(ofKind.front());
            return;
        }
    }
}

void KrSelectionManager::selectSingleObjectIn(SgComponentSelectionSet set)
{
    if (!selectionEnabled_)
        return;
    if (set.isEmpty()) {
        clearSelections();
        return;
    }
    if (selectionMode_ == SelectionMode::single)
        clearSelections();
    const auto shapes = set.shapes();
    const auto selected =
        std::find_if(shapes.begin(), shapes.end(), [&](const auto& shape) { return isNodeSelected(*shape); });
    if (selected != shapes.end() && (*selected)->isVertexShape()) {
        const auto touched = *selected;
        set.removeComponents([&](const SgQualifiedComponent& component) { return component.shape() != touched; });
        selectSingleComponentIn(set);
        return;
    }
    selectNode(shapes.front());
}

void KrSelectionManager::clearSelectionsQuietly()
{
    nodes_.clear();
    qualifiedComponents_.clear();
}

void KrSelectionManager::clearSelections()
{
    clearSelectionsQuietly();
    onSelectionsChanged();
}

void KrSelectionManager::onSelectionsChanged()
{
    if (!notificationSuppressed_)
        trigger(selectionsChangedEvent);
}

void KrSelectionManager::suppressChangeNotificationDuring(const std::function<void()>& action)
{
    notificationSuppressed_ = true;
    KrScopeExit allowAgain([this] { notificationSuppressed_ = false; });
    action();
}
