#pragma once

#include "foundation/KrAbstractObject.h"
#include "interaction/SgQualifiedComponent.h"

#include <functional>
#include <memory>
#include <vector>

class SgGeometryComponent;
class SgShape;

/// What a pick found: one qualified component per shape and component under
/// the pointer, in the order the pick added them.
class SgComponentSelectionSet : public KrAbstractObject {
public:
    using QualifiedComponents = std::vector<std::shared_ptr<SgQualifiedComponent>>;

    /// Appends a new qualified component; `component` may be none (the whole shape).
    void addShapeComponent(std::shared_ptr<SgShape> shape, std::shared_ptr<SgGeometryComponent> component);
    void addQualifiedComponent(std::shared_ptr<SgQualifiedComponent> component);

    const QualifiedComponents& qualifiedComponents() const { return qualifiedComponents_; }
    QualifiedComponents qualifiedVertices() const;
    QualifiedComponents qualifiedEdges() const;
    QualifiedComponents qualifiedFaces() const;
    /// The distinct shapes, each once, in the order they first occur: a pick
    /// adds the shape nearest the pointer first.
    std::vector<std::shared_ptr<SgShape>> shapes() const;

    bool isEmpty() const { return qualifiedComponents_.empty(); }
    bool notEmpty() const { return !isEmpty(); }
    /// Removes every qualified component for which `predicate` answers true.
    void removeComponents(const std::function<bool(const SgQualifiedComponent&)>& predicate);

private:
    QualifiedComponents select(bool (SgQualifiedComponent::*kind)() const) const;

    QualifiedComponents qualifiedComponents_;
};
