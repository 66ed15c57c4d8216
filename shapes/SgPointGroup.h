#pragma once

#include "shapes/SgPointGroupGeometryConfig.h"
#include "shapes/SgVertexShape.h"

#include <memory>
#include <optional>

/// A vertex shape whose vertices are drawn as points, each of its own size
/// (1 when none is set), kept in the point-group configuration.
class SgPointGroup : public SgVertexShape {
public:
    explicit SgPointGroup(KrNewKey key);
    static std::shared_ptr<SgPointGroup> create();

    std::shared_ptr<SgPointGroupGeometryConfig> pointGroupGeometryConfig()
    {
        return geometryConfigAs<SgPointGroupGeometryConfig>();
    }
    /// The vertex's point size, or none.
    std::optional<double> getSizeOf(const SgVertex& vertex);
    /// Sets the vertex's point size; none removes it.
    void setSizeOfTo(const SgVertex& vertex, std::optional<double> size);

protected:
    std::shared_ptr<SgGeometryConfig> newGeometryConfig() const override;
    std::shared_ptr<SgPart> newPart() const override { return create(); }
};
