/*
 * Holds the shading model to set and, once savePrevious has run, the one that was current at that
 * time. There is room for one saved value, so a second save overwrites the first.
 */
#pragma once

#include "scene/KrOpenglAttribute.h"

#include <memory>
#include <optional>

/// The shading model: flat (GL_FLAT) or smooth (GL_SMOOTH).
class KrShadeMode : public KrOpenglAttribute {
public:
    explicit KrShadeMode(int shadeModel) : shadeModel_(shadeModel) {}

    static std::shared_ptr<KrShadeMode> flat();
    static std::shared_ptr<KrShadeMode> smooth();
    /// Whether the current GL shading model is smooth.
    static bool isSmooth();

    int shadeModel() const { return shadeModel_; }
    void shadeModel(int value) { shadeModel_ = value; }

    void apply() override;
    void savePrevious() override;
    void restorePrevious() override;
    // Compares shadeModel_ alone; the saved model does not count.
    bool isSameAs(const KrOpenglAttribute& other) const override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrShadeMode>(*this); }

private:
    int shadeModel_;
    std::optional<int> previousValue_;
};
