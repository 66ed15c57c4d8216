/*
 * Implements an edge as two shared vertex pointers and works out its centre and length from their
 * current positions at each call, so moving a vertex needs no update here. Both ends must be set
 * before the edge is measured, described or minimally cloned, since those calls dereference them.
 */
#include "geometry/SgEdge.h"

#include "foundation/KrDeepCloner.h"
#include "geometry/SgVertex.h"

#include <functional>

std::shared_ptr<SgEdge> SgEdge::vertex1Vertex2(std::shared_ptr<SgVertex> a, std::shared_ptr<SgVertex> b)
{
    auto edge = krNew<SgEdge>();
    edge->vertex1(std::move(a));
    edge->vertex2(std::move(b));
    return edge;
}

Point3D SgEdge::centerPoint() const
{
    return (vertex1_->position() + vertex2_->position()) / 2.0;
}

double SgEdge::length() const
{
    return (vertex2_->position() - vertex1_->position()).r();
}

bool SgEdge::isAssociatedWith(const SgGeometryComponent& component) const
{
    return vertex1_->isAssociatedWith(component) && vertex2_->isAssociatedWith(component);
}

bool SgEdge::operator==(const SgEdge& other) const
{
    return (vertex1_ == other.vertex1_ && vertex2_ == other.vertex2_)
        || (vertex1_ == other.vertex2_ && vertex2_ == other.vertex1_);
}

std::size_t SgEdge::hash() const
{
    // A sum ignores order, so a-b and b-a hash alike; an order-dependent mix would break lookups
    // of reversed edges.
    const std::hash<const SgVertex*> h;
    return h(vertex1_.get()) + h(vertex2_.get());
}

std::shared_ptr<SgEdge> SgEdge::cloneMinimal() const
{
    return vertex1Vertex2(vertex1_->cloneMinimal(), vertex2_->cloneMinimal());
}

std::shared_ptr<KrAbstractObject> SgEdge::krShallowCopy() const
{
    return std::make_shared<SgEdge>(*this);
}

void SgEdge::krDeepCloneFields(KrDeepCloner& cloner)
{
    vertex1_ = cloner.clone(vertex1_);
    vertex2_ = cloner.clone(vertex2_);
}

std::string SgEdge::description() const
{
    return "the edge from " + vertex1_->position().printString() + " to " + vertex2_->position().printString();
}
