#include "game/KrBallShadows.h"

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgVertex.h"
#include "scene/KrLightingMode.h"
#include "scene/KrRgb.h"
#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "shapes/SgVertexGeometryConfig.h"
#include "shapes/SgVertexShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int rimPoints = 16;
/// The middle ring, as a share of the radius: the shadow is nearly as dark
/// there as at its centre, and fades from there to the rim.
constexpr double ringRadius = 0.55;
constexpr double ringOpacity = 0.85;
/// Just above the cloth, so that the depth test never takes the cloth for nearer.
constexpr double heightAboveCloth = 0.01;

/// A disc of radius 1 in the xy plane facing +z: vertex 1 at the centre, then
/// the middle ring, then the rim; triangles round the centre, quads out to the rim.
std::shared_ptr<KrVertexGeometry> unitDisc()
{
    auto disc = KrVertexGeometry::create();
    disc->addVertexAt({0, 0, 0});
    for (const double radius : {ringRadius, 1.0})
        for (int i = 0; i < rimPoints; ++i) {
            const double angle = 2 * std::numbers::pi * i / rimPoints;
            disc->addVertexAt({radius * std::cos(angle), radius * std::sin(angle), 0});
        }
    const auto ring = [](int i) { return 2 + i % rimPoints; };
    const auto rim = [](int i) { return 2 + rimPoints + i % rimPoints; };
    for (int i = 0; i < rimPoints; ++i) {
        disc->addFaceWithVertexIndices({1, ring(i), ring(i + 1)});
        disc->addFaceWithVertexIndices({ring(i), rim(i), rim(i + 1), ring(i + 1)});
    }
    // Numbers the components (which the colours are kept by) and computes the normals.
    disc->componentsChanged();
    return disc;
}

} // namespace

KrBallShadows::KrBallShadows(const PgBalls& balls, double ballRadius, double clothHeight)
    : group_(SgPart::create()), height_(clothHeight + heightAboveCloth)
{
    group_->name("ballShadows");
    // Not lit, smooth (the opacity is blended from vertex to vertex), and
    // never picked: a click on a shadow is a click on the cloth.
    group_->addAttribute(KrLightingMode::unlit());
    // A translucent colour turns blending on, and puts the shadows in the
    // pass after everything opaque: the balls hide the parts behind them.
    auto translucent = KrRgb::rGB(0, 0, 0);
    translucent->alpha(darkest);
    group_->rgbColor(translucent);
    group_->makeSmooth();
    group_->isPickable(false);
    const auto geometry = unitDisc();
    const double radius = ballRadius * radiusPerBallRadius;
    for (const auto& ball : balls) {
        auto disc = SgVertexShape::create();
        disc->geometry(geometry);
        disc->dimension({2 * radius, 2 * radius, 1});
        Shadow shadow{ball, disc, KrRgb::rGB(0, 0, 0), KrRgb::rGB(0, 0, 0)};
        const auto clear = KrRgb::rGB(0, 0, 0);
        clear->alpha(0);
        auto config = disc->vertexGeometryConfig();
        const auto& vertices = geometry->vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            config->setRgbColorOfTo(*vertices[i], i == 0 ? shadow.centre : i <= rimPoints ? shadow.ring : clear);
        group_->addChild(disc);
        shadows_.push_back(std::move(shadow));
    }
}

double KrBallShadows::opacityAt(const Point3D& offset)
{
    // The lamp is long along y: its light falls off over a few units across
    // the table and over twice as many along it.
    const double across = offset.x() / 4, along = offset.y() / 8;
    const double nearness = 1 / (1 + across * across + along * along);
    return palest + (darkest - palest) * nearness;
}

void KrBallShadows::update(const PgBalls& onTable, const Point3D& underTheLamp)
{
    for (const auto& shadow : shadows_) {
        const bool shown = std::find(onTable.begin(), onTable.end(), shadow.ball) != onTable.end();
        if (shadow.disc->isEnabled() != shown)
            shadow.disc->isEnabled(shown);
        if (!shown)
            continue;
        const Point3D at = shadow.ball->position();
        if (shadow.disc->position() != Point3D(at.x(), at.y(), height_))
            shadow.disc->position({at.x(), at.y(), height_});
        const double opacity = opacityAt(at - underTheLamp);
        shadow.centre->alpha(opacity);
        shadow.ring->alpha(opacity * ringOpacity);
    }
}
