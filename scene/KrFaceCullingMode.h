/*
 * Holds an optional GL face, where the empty value means that nothing is culled; apply acts on it
 * and isSameAs compares it.
 */
#pragma once

#include "scene/KrOpenglAttribute.h"

#include <memory>
#include <optional>

/// Face culling: none shows front and back faces; otherwise the GL face to cull.
class KrFaceCullingMode : public KrOpenglAttribute {
public:
    explicit KrFaceCullingMode(std::optional<int> mode = std::nullopt) : mode_(mode) {}

    static std::shared_ptr<KrFaceCullingMode> showFrontAndBack() { return std::make_shared<KrFaceCullingMode>(); }

    const std::optional<int>& mode() const { return mode_; }
    void mode(std::optional<int> value) { mode_ = value; }

    // The inherited restorePrevious does nothing, so the culling set here stays until something
    // else changes it.
    void apply() override;
    bool isSameAs(const KrOpenglAttribute& other) const override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrFaceCullingMode>(*this); }

private:
    std::optional<int> mode_;
};
