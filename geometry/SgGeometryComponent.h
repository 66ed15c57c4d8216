#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SgVertex;

/// A vertex, edge or face of a vertex geometry: what selection, picking and
/// configurations address. It carries an optional name, a normal once
/// computed, and (vertices and faces) its 1-based position in its geometry.
class SgGeometryComponent : public KrAbstractObject {
public:
    const std::optional<std::string>& name() const { return name_; }
    void name(std::optional<std::string> value) { name_ = std::move(value); }

    /// A unit vector, the zero vector, or nothing before it is computed.
    const std::optional<Point3D>& normal() const { return normal_; }
    /// Stores the vector scaled to unit length; the zero vector is kept as it is.
    virtual void normal(const Point3D& value);

    /// The 1-based position in the geometry's vertex or face list, set by
    /// setComponentIndices; edges have none.
    const std::optional<int>& index() const { return index_; }
    void index(std::optional<int> value) { index_ = value; }
    /// The index, or a KrError naming the component when it has none.
    int requireIndex() const;

    virtual bool isVertex() const { return false; }
    virtual bool isEdge() const { return false; }
    virtual bool isFace() const { return false; }

    /// The vertices that make up the component.
    virtual std::vector<std::shared_ptr<SgVertex>> vertices() const = 0;
    std::vector<Point3D> vertexPositions() const;
    virtual Point3D centerPoint() const = 0;

protected:
    void storeNormal(const Point3D& value) { normal_ = value; }
    /// What the component is called in error messages.
    virtual std::string description() const = 0;

private:
    std::optional<std::string> name_;
    std::optional<Point3D> normal_;
    std::optional<int> index_;
};
