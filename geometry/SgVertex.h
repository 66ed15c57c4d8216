#pragma once

#include "geometry/SgGeometryComponent.h"

#include <iosfwd>

/// A corner of a mesh: a position in the geometry's frame. Faces and edges
/// share their vertices, so moving one moves it for every face that uses it.
class SgVertex : public SgGeometryComponent {
public:
    static std::shared_ptr<SgVertex> create(const Point3D& position = {});

    const Point3D& position() const { return position_; }
    void position(const Point3D& value) { position_ = value; }
    /// Vertex normals are unit length when computed, so they are kept unchanged.
    void normal(const Point3D& value) override { storeNormal(value); }
    using SgGeometryComponent::normal;

    bool isVertex() const override { return true; }
    /// A list holding this vertex alone.
    std::vector<std::shared_ptr<SgVertex>> vertices() const override;
    Point3D centerPoint() const override { return position_; }

    void moveBy(const Point3D& offset) { position_ += offset; }
    /// Whether the component's vertices include this vertex.
    bool isAssociatedWith(const SgGeometryComponent& component) const;

    /// A new vertex with the same position, normal and index, but no name.
    std::shared_ptr<SgVertex> cloneMinimal() const;

    /// One line of the terse dump: x, y and z, each followed by a blank.
    void writeDefinitionTerseOn(std::ostream& out) const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    std::string description() const override;

private:
    Point3D position_;
};

/// A coordinate as the terse dump prints it: 9 significant digits in the
/// general format, with "0" after a trailing decimal point (1.0 prints "1.0").
std::string sgTerseNumber(double value);
