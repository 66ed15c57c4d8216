#pragma once

#include "shapes/SgVertexGeometryConfig.h"

#include <map>
#include <memory>
#include <optional>

class SgVertex;

/// The configuration of a point group: a vertex configuration with a point
/// size per vertex, keyed by the vertex's index.
class SgPointGroupGeometryConfig : public SgVertexGeometryConfig {
public:
    SgPointGroupGeometryConfig() = default;
    static std::shared_ptr<SgPointGroupGeometryConfig> on(std::shared_ptr<KrGeometry> geometry);

    /// The vertex's point size, or none.
    std::optional<double> getSizeOf(const SgVertex& vertex) const;
    /// Stores the size; none removes the entry.
    void setSizeOfTo(const SgVertex& vertex, std::optional<double> size);
    void removeSizeEntryFor(const SgVertex& vertex);
    bool hasVertexSizes() const { return vertexSizes_.has_value(); }
    const std::optional<std::map<int, double>>& vertexSizes() const { return vertexSizes_; }
    /// Stores a whole table (none when no vertex has a size).
    void vertexSizes(std::optional<std::map<int, double>> table) { vertexSizes_ = std::move(table); }

    /// Not empty as a vertex configuration, or with vertex sizes.
    bool notEmpty() const override { return SgVertexGeometryConfig::notEmpty() || hasVertexSizes(); }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgPointGroupGeometryConfig(const SgPointGroupGeometryConfig& other) = default;

private:
    std::optional<std::map<int, double>> vertexSizes_;
};
