#include "shapes/SgGeometryConfig.h"

#include "foundation/KrDeepCloner.h"

std::shared_ptr<SgGeometryConfig> SgGeometryConfig::on(std::shared_ptr<KrGeometry> geometry)
{
    auto config = krNew<SgGeometryConfig>();
    config->geometry(std::move(geometry));
    return config;
}

void SgGeometryConfig::rgbColor(std::shared_ptr<KrRgb> color)
{
    if (color && rgbColor_)
        color->alpha(rgbColor_->alpha());
    rgbColor_ = std::move(color);
}

std::optional<KrColor> SgGeometryConfig::color() const
{
    return rgbColor_ ? std::optional<KrColor>(rgbColor_->asColor()) : std::nullopt;
}

std::shared_ptr<SgGeometryConfig> SgGeometryConfig::clone() const
{
    // Copying reads the source only; the cloner's signature is simply not const-aware.
    return krDeepClone(std::const_pointer_cast<SgGeometryConfig>(self<SgGeometryConfig>()));
}

// The copy shares geometry, texture and colour with the original: the default
// krDeepCloneFields replaces none of them.
std::shared_ptr<KrAbstractObject> SgGeometryConfig::krShallowCopy() const
{
    return std::shared_ptr<SgGeometryConfig>(new SgGeometryConfig(*this));
}
