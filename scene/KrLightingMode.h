/*
 * Wraps one flag for GL lighting. The inherited empty savePrevious is enough, because
 * restorePrevious sets a fixed state and needs nothing remembered.
 */
#pragma once

#include "scene/KrOpenglAttribute.h"

#include <memory>

/// Lighting on or off. Restoring always switches lighting on.
class KrLightingMode : public KrOpenglAttribute {
public:
    explicit KrLightingMode(bool isLit) : isLit_(isLit) {}

    static std::shared_ptr<KrLightingMode> lit() { return std::make_shared<KrLightingMode>(true); }
    static std::shared_ptr<KrLightingMode> unlit() { return std::make_shared<KrLightingMode>(false); }

    bool isLit() const { return isLit_; }
    void isLit(bool value) { isLit_ = value; }

    void apply() override;
    void restorePrevious() override;
    // Compares the flag, so two separate lit() objects match; an attribute that is not a lighting
    // mode never does.
    bool isSameAs(const KrOpenglAttribute& other) const override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrLightingMode>(*this); }

private:
    bool isLit_;
};
