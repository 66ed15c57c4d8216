#pragma once

#include "scene/KrOpenglAttribute.h"
#include "scene/KrRgb.h"

#include <memory>
#include <optional>

/// The shine of a lit surface: the front material's specular colour and
/// shininess (GL_SPECULAR, GL_SHININESS), with the specular light added after
/// texturing so that a texture does not darken the highlight. Saves and puts
/// back the material's specular colour and shininess; a set without this
/// attribute leaves surfaces matte (GL's default material reflects no
/// specular light).
class KrSpecularMaterial : public KrOpenglAttribute {
public:
    KrSpecularMaterial(std::shared_ptr<KrRgb> color, double shininess)
        : color_(std::move(color)), shininess_(shininess)
    {
    }

    /// Polished: a white highlight, small and sharp (shininess 0 to 128).
    static std::shared_ptr<KrSpecularMaterial> polished(double strength = 0.6, double shininess = 48);

    const std::shared_ptr<KrRgb>& color() const { return color_; }
    double shininess() const { return shininess_; }

    void apply() override;
    void savePrevious() override;
    void restorePrevious() override;
    bool isSameAs(const KrOpenglAttribute& other) const override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override
    {
        return std::make_shared<KrSpecularMaterial>(*this);
    }

private:
    struct Material {
        KrGlColor specular;
        float shininess;
    };

    std::shared_ptr<KrRgb> color_;
    double shininess_;
    std::optional<Material> previousValue_;
};
