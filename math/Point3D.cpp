/*
 * Holds the point operations that need the maths and text libraries: rounding and extremes per
 * coordinate, length and normalising, zero replacement, and two printed forms. The point
 * operations answer new values and leave the receiver unchanged.
 */
#include "math/Point3D.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

Point3D eachCoordinate(const Point3D& p, double (*operation)(double))
{
    return {operation(p.x()), operation(p.y()), operation(p.z())};
}

/// A coordinate in its ordinary printed form: integral values without a
/// fraction, others in the shortest form that reads back exactly.
std::string printedNumber(double value)
{
    char buffer[32];
    // The 1e15 bound keeps the cast within the range of long long. NaN, infinities and larger
    // values go to to_chars instead; -0.0 passes here and prints as 0.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer it returns bounds the text.
    return std::string(buffer, result.ptr);
}

std::string fixedNumber(double value, int digits)
{
    // Cuts towards zero where the branch below rounds: -2.78 gives -2 for no digits but -2.8 for
    // one.
    if (digits < 1)
        return std::to_string(static_cast<long long>(std::trunc(value)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

} // namespace

Point3D Point3D::abs() const { return eachCoordinate(*this, std::fabs); }
Point3D Point3D::ceiling() const { return eachCoordinate(*this, std::ceil); }
Point3D Point3D::floor() const { return eachCoordinate(*this, std::floor); }
Point3D Point3D::rounded() const { return eachCoordinate(*this, std::round); }
Point3D Point3D::truncated() const { return eachCoordinate(*this, std::trunc); }

Point3D Point3D::maximum(const Point3D& other) const
{
    // When one of the two coordinates is NaN, fmax answers the other, and so does fmin in
    // minimum().
    return {std::fmax(x_, other.x_), std::fmax(y_, other.y_), std::fmax(z_, other.z_)};
}

Point3D Point3D::minimum(const Point3D& other) const
{
    return {std::fmin(x_, other.x_), std::fmin(y_, other.y_), std::fmin(z_, other.z_)};
}

double Point3D::r() const
{
    return std::sqrt(dotProduct(*this));
}

Point3D Point3D::normalized() const
{
    // The zero point has length 0, and dividing by it would give NaN coordinates.
    if (isOrigin())
        return *this;
    return *this / r();
}

Point3D Point3D::krEnsureNonZeroValues() const
{
    // The test is exact: -0.0 also becomes 0.0001, but 1e-9 stays as it is.
    auto nonZero = [](double value) { return value == 0 ? 0.0001 : value; };
    return {nonZero(x_), nonZero(y_), nonZero(z_)};
}

std::string Point3D::shortPrintString(int digits) const
{
    return fixedNumber(x_, digits) + " @ " + fixedNumber(y_, digits) + " @ " + fixedNumber(z_, digits);
}

std::string Point3D::printString() const
{
    return printedNumber(x_) + "@" + printedNumber(y_) + "@" + printedNumber(z_);
}

std::ostream& operator<<(std::ostream& out, const Point3D& p)
{
    return out << p.printString();
}
