#pragma once

#include "geometry/SgGeometryComponent.h"

#include <cstddef>

/// An unordered pair of vertices: the side between two adjacent corners of a
/// face. A geometry keeps one edge object per vertex pair, shared by the faces
/// on both sides.
class SgEdge : public SgGeometryComponent {
public:
    static std::shared_ptr<SgEdge> vertex1Vertex2(std::shared_ptr<SgVertex> a, std::shared_ptr<SgVertex> b);

    const std::shared_ptr<SgVertex>& vertex1() const { return vertex1_; }
    const std::shared_ptr<SgVertex>& vertex2() const { return vertex2_; }
    void vertex1(std::shared_ptr<SgVertex> value) { vertex1_ = std::move(value); }
    void vertex2(std::shared_ptr<SgVertex> value) { vertex2_ = std::move(value); }

    bool isEdge() const override { return true; }
    /// The two end vertices, in order.
    std::vector<std::shared_ptr<SgVertex>> vertices() const override { return {vertex1_, vertex2_}; }
    /// The mean of the two positions.
    Point3D centerPoint() const override;
    /// The distance between the two positions.
    double length() const;
    /// Whether both end vertices belong to the component.
    bool isAssociatedWith(const SgGeometryComponent& component) const;

    /// Equal when joining the same two vertex objects, in either order.
    bool operator==(const SgEdge& other) const;
    /// Alike for both orders, as equality needs.
    std::size_t hash() const;

    /// A new edge between minimal clones of the two vertices.
    std::shared_ptr<SgEdge> cloneMinimal() const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    std::string description() const override;

private:
    std::shared_ptr<SgVertex> vertex1_;
    std::shared_ptr<SgVertex> vertex2_;
};
