#pragma once

#include <concepts>
#include <type_traits>

// The binding sits below the math library, so it speaks of points through
// these small values, which convert to and from the system's own points
// (Point3D, Point2D, KrRectangle) by their shape, as KrGlColor does for colours.

/// A point of space that answers x(), y() and z() (Point3D).
template <class Point>
concept KrSpacePoint = requires(const Point& point) {
    { point.x() } -> std::convertible_to<double>;
    { point.y() } -> std::convertible_to<double>;
    { point.z() } -> std::convertible_to<double>;
};

/// A point of the plane with public x and y (Point2D).
template <class Point>
concept KrPlanePoint = requires(const Point& point) {
    { point.x } -> std::convertible_to<double>;
    { point.y } -> std::convertible_to<double>;
};

/// A point of space as the binding takes and answers it.
struct KrGlPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr KrGlPoint3() = default;
    constexpr KrGlPoint3(double x, double y, double z) : x(x), y(y), z(z) {}
    template <KrSpacePoint Point>
    constexpr KrGlPoint3(const Point& point) : x(point.x()), y(point.y()), z(point.z())
    {
    }
    /// Answered points become the caller's own point type.
    template <KrSpacePoint Point>
        requires std::constructible_from<Point, double, double, double>
    constexpr operator Point() const
    {
        return Point(x, y, z);
    }

    friend constexpr bool operator==(const KrGlPoint3&, const KrGlPoint3&) = default;
};

/// A point of the plane (window positions, texture coordinates) as the binding takes and answers it.
struct KrGlPoint2 {
    double x = 0;
    double y = 0;

    constexpr KrGlPoint2() = default;
    constexpr KrGlPoint2(double x, double y) : x(x), y(y) {}
    template <KrPlanePoint Point>
        requires(!std::same_as<Point, KrGlPoint2>)
    constexpr KrGlPoint2(const Point& point) : x(point.x), y(point.y)
    {
    }
    template <KrPlanePoint Point>
        requires(!std::same_as<Point, KrGlPoint2> && std::is_aggregate_v<Point>)
    constexpr operator Point() const
    {
        return Point{x, y};
    }

    friend constexpr bool operator==(const KrGlPoint2&, const KrGlPoint2&) = default;
};

/// A rectangle of window positions from its least to its greatest corner (KrRectangle).
template <class Rectangle>
concept KrPlaneRectangle = requires(const Rectangle& rectangle) {
    { rectangle.origin } -> KrPlanePoint;
    { rectangle.corner } -> KrPlanePoint;
};

struct KrGlRectangle {
    KrGlPoint2 origin;
    KrGlPoint2 corner;

    constexpr KrGlRectangle() = default;
    constexpr KrGlRectangle(KrGlPoint2 origin, KrGlPoint2 corner) : origin(origin), corner(corner) {}
    template <KrPlaneRectangle Rectangle>
        requires(!std::same_as<Rectangle, KrGlRectangle>)
    constexpr KrGlRectangle(const Rectangle& rectangle) : origin(rectangle.origin), corner(rectangle.corner)
    {
    }
    template <KrPlaneRectangle Rectangle>
        requires(!std::same_as<Rectangle, KrGlRectangle> && std::is_aggregate_v<Rectangle>)
    constexpr operator Rectangle() const
    {
        return Rectangle{origin, corner};
    }

    constexpr double width() const { return corner.x - origin.x; }
    constexpr double height() const { return corner.y - origin.y; }

    friend constexpr bool operator==(const KrGlRectangle&, const KrGlRectangle&) = default;
};
