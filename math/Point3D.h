#pragma once

#include "math/Point2D.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <type_traits>

/// The value type of every position, direction, offset, extent, scale and
/// velocity. Arithmetic with a number s or a 2D point (x, y) widens that
/// operand to (s, s, s) or (x, y, 0) first, on either side.
class Point3D {
public:
    constexpr Point3D() = default;
    constexpr Point3D(double x, double y, double z) : x_(x), y_(y), z_(z) {}
    /// The 2D point (x, y) with the given z: the `@` of a 2D point and a number.
    constexpr Point3D(const Point2D& xy, double z) : x_(xy.x), y_(xy.y), z_(z) {}

    static constexpr Point3D origin() { return {}; }
    static constexpr Point3D zero() { return {}; }
    /// A number widened: (s, s, s).
    static constexpr Point3D coerce(double s) { return {s, s, s}; }
    /// A 2D point widened: (x, y, 0).
    static constexpr Point3D coerce(const Point2D& p) { return {p.x, p.y, 0}; }

    constexpr double x() const { return x_; }
    constexpr double y() const { return y_; }
    constexpr double z() const { return z_; }
    Point3D& x(double value) { x_ = value; return *this; }
    Point3D& y(double value) { y_ = value; return *this; }
    Point3D& z(double value) { z_ = value; return *this; }

    Point3D abs() const;
    Point3D ceiling() const;
    Point3D floor() const;
    /// Each coordinate to the nearest integer, halves away from zero.
    Point3D rounded() const;
    Point3D truncated() const;
    /// Component-wise maximum and minimum with another 3D point.
    Point3D maximum(const Point3D& other) const;
    Point3D minimum(const Point3D& other) const;

    constexpr double dotProduct(const Point3D& q) const { return x_ * q.x_ + y_ * q.y_ + z_ * q.z_; }
    constexpr Point3D crossProduct(const Point3D& q) const
    {
        return {y_ * q.z_ - z_ * q.y_, z_ * q.x_ - x_ * q.z_, x_ * q.y_ - y_ * q.x_};
    }
    /// The length.
    double r() const;
    double magnitude() const { return r(); }
    /// This point divided by its length; the zero point answers itself.
    Point3D normalized() const;
    constexpr bool isOrigin() const { return x_ == 0 && y_ == 0 && z_ == 0; }
    /// A copy with every coordinate that is exactly zero replaced by 0.0001,
    /// so that scale factors and extents can be inverted.
    Point3D krEnsureNonZeroValues() const;
    constexpr Point2D asPoint() const { return {x_, y_}; }

    /// The three coordinates with `digits` decimals each, separated by " @ ";
    /// for fewer than one digit, each coordinate's truncated integer.
    std::string shortPrintString(int digits) const;
    /// x@y@z, each coordinate in its shortest exact form (0@0@1, 0.3@25@5.4).
    std::string printString() const;

    constexpr Point3D& operator+=(const Point3D& q) { x_ += q.x_; y_ += q.y_; z_ += q.z_; return *this; }
    constexpr Point3D& operator-=(const Point3D& q) { x_ -= q.x_; y_ -= q.y_; z_ -= q.z_; return *this; }
    constexpr Point3D operator-() const { return {-x_, -y_, -z_}; }

    /// Equal when all three coordinates are numerically equal; a point is
    /// never equal to a number or a 2D point.
    constexpr bool operator==(const Point3D& q) const { return x_ == q.x_ && y_ == q.y_ && z_ == q.z_; }

private:
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
};

namespace point3d_detail {

template <class T>
concept Operand = std::same_as<T, Point3D> || std::same_as<T, Point2D> || std::is_arithmetic_v<T>;
/// Two operands of which at least one is a 3D point.
template <class A, class B>
concept Operands = Operand<A> && Operand<B> && (std::same_as<A, Point3D> || std::same_as<B, Point3D>);

constexpr Point3D widen(const Point3D& p) { return p; }
constexpr Point3D widen(const Point2D& p) { return Point3D::coerce(p); }
constexpr Point3D widen(double s) { return Point3D::coerce(s); }

template <class A, class B, class Combine>
constexpr Point3D componentWise(const A& a, const B& b, Combine combine)
{
    const Point3D p = widen(a), q = widen(b);
    return {combine(p.x(), q.x()), combine(p.y(), q.y()), combine(p.z(), q.z())};
}

template <class A, class B, class Compare>
constexpr bool forAllComponents(const A& a, const B& b, Compare compare)
{
    const Point3D p = widen(a), q = widen(b);
    return compare(p.x(), q.x()) && compare(p.y(), q.y()) && compare(p.z(), q.z());
}

} // namespace point3d_detail

// Component-wise arithmetic; the operand of lower rank is widened first.
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr Point3D operator+(const A& a, const B& b) { return point3d_detail::componentWise(a, b, std::plus<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr Point3D operator-(const A& a, const B& b) { return point3d_detail::componentWise(a, b, std::minus<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr Point3D operator*(const A& a, const B& b) { return point3d_detail::componentWise(a, b, std::multiplies<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr Point3D operator/(const A& a, const B& b) { return point3d_detail::componentWise(a, b, std::divides<>()); }

// The partial ordering: a comparison holds when it holds for all three
// coordinate pairs, so two points may be neither < nor >= one another.
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr bool operator<(const A& a, const B& b) { return point3d_detail::forAllComponents(a, b, std::less<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr bool operator<=(const A& a, const B& b) { return point3d_detail::forAllComponents(a, b, std::less_equal<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr bool operator>(const A& a, const B& b) { return point3d_detail::forAllComponents(a, b, std::greater<>()); }
template <class A, class B> requires point3d_detail::Operands<A, B>
constexpr bool operator>=(const A& a, const B& b) { return point3d_detail::forAllComponents(a, b, std::greater_equal<>()); }

/// Writes the point as printString does.
std::ostream& operator<<(std::ostream& out, const Point3D& p);

template <>
struct std::hash<Point3D> {
    std::size_t operator()(const Point3D& p) const noexcept
    {
        const std::hash<double> h;
        return (h(p.x()) << 2) ^ (h(p.y()) << 1) ^ h(p.z());
    }
};
