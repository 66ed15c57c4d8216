/*
 * Collects what a pick found in one vector, in the order of adding, and answers each question by
 * scanning it. Both ways of adding end in addQualifiedComponent, which rejects null, so the scans
 * dereference entries unchecked. The queries by kind return new vectors that share their
 * components with the set.
 */
#include "interaction/SgComponentSelectionSet.h"

#include "foundation/KrError.h"

#include <algorithm>
#include <iterator>

void SgComponentSelectionSet::addShapeComponent(std::shared_ptr<SgShape> shape,
                                                std::shared_ptr<SgGeometryComponent> component)
{
    // Tested here because addQualifiedComponent checks only the pair, not the shape inside it.
    if (!shape)
        throw KrError("no shape", "a selection set's component belongs to a shape");
    addQualifiedComponent(SgQualifiedComponent::create(std::move(shape), std::move(component)));
}

void SgComponentSelectionSet::addQualifiedComponent(std::shared_ptr<SgQualifiedComponent> component)
{
    if (!component)
        throw KrError("no qualified component", "a selection set holds qualified components only");
    qualifiedComponents_.push_back(std::move(component));
}

SgComponentSelectionSet::QualifiedComponents
SgComponentSelectionSet::select(bool (SgQualifiedComponent::*kind)() const) const
{
    QualifiedComponents selected;
    // `kind` points to a member function, so one loop serves all three queries. An entry for a
    // whole shape answers false to each and is left out.
    std::copy_if(qualifiedComponents_.begin(), qualifiedComponents_.end(), std::back_inserter(selected),
                 [kind](const auto& component) { return ((*component).*kind)(); });
    return selected;
}

SgComponentSelectionSet::QualifiedComponents SgComponentSelectionSet::qualifiedVertices() const
{
    return select(&SgQualifiedComponent::isVertex);
}

SgComponentSelectionSet::QualifiedComponents SgComponentSelectionSet::qualifiedEdges() const
{
    return select(&SgQualifiedComponent::isEdge);
}

SgComponentSelectionSet::QualifiedComponents SgComponentSelectionSet::qualifiedFaces() const
{
    return select(&SgQualifiedComponent::isFace);
}

std::vector<std::shared_ptr<SgShape>> SgComponentSelectionSet::shapes() const
{
    std::vector<std::shared_ptr<SgShape>> shapes;
    // Shapes are compared by pointer, and the linear search keeps the order: entries for A, B, A
    // give A, B.
    for (const auto& component : qualifiedComponents_)
        if (std::find(shapes.begin(), shapes.end(), component->shape()) == shapes.end())
            shapes.push_back(component->shape());
    return shapes;
}

void SgComponentSelectionSet::removeComponents(const std::function<bool(const SgQualifiedComponent&)>& predicate)
{
    std::erase_if(qualifiedComponents_, [&](const auto& component) { return predicate(*component); });
}
