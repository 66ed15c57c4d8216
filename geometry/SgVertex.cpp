/*
 * Implements a mesh corner as a component whose vertex list is itself, so code that asks a
 * component for its vertices treats corners like faces and edges. Membership goes by object
 * identity, and the text forms serve dumps and messages.
 */
#include "geometry/SgVertex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

std::shared_ptr<SgVertex> SgVertex::create(const Point3D& position)
{
    auto vertex = krNew<SgVertex>();
    vertex->position(position);
    return vertex;
}

std::vector<std::shared_ptr<SgVertex>> SgVertex::vertices() const
{
    return {std::const_pointer_cast<SgVertex>(self<SgVertex>())};
}

// Two vertices at the same position count as different here, since pointers are compared.
bool SgVertex::isAssociatedWith(const SgGeometryComponent& component) const
{
    const auto others = component.vertices();
    return std::any_of(others.begin(), others.end(), [this](const auto& vertex) { return vertex.get() == this; });
}

std::shared_ptr<SgVertex> SgVertex::cloneMinimal() const
{
    auto copy = create(position_);
    if (normal())
        copy->normal(*normal());
    copy->index(index());
    return copy;
}

void SgVertex::writeDefinitionTerseOn(std::ostream& out) const
{
    out << sgTerseNumber(position_.x()) << ' ' << sgTerseNumber(position_.y()) << ' '
        << sgTerseNumber(position_.z()) << " \r\n";
}

std::shared_ptr<KrAbstractObject> SgVertex::krShallowCopy() const
{
    return std::make_shared<SgVertex>(*this);
}

std::string SgVertex::description() const
{
    if (index())
        return "vertex " + std::to_string(*index());
    return "the vertex at " + position_.printString();
}

// Examples: 1.0 formats as "1" and becomes "1.0"; 1e10 formats as "1e+10" and stays, because it
// has an exponent. Infinity and NaN also stay as they are.
std::string sgTerseNumber(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    std::string text = buffer;
    // The general format drops the decimal point of an integral value; the
    // dump always shows one, followed by a digit.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}
