#pragma once

/// A point of the plane: window positions, positions on the table, and the
/// second operand kind that Point3D arithmetic widens.
struct Point2D {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point2D&, const Point2D&) = default;
};

/// An axis-aligned rectangle of the plane from its origin (least corner) to
/// its corner (greatest corner).
struct KrRectangle {
    Point2D origin;
    Point2D corner;

    double width() const { return corner.x - origin.x; }
    double height() const { return corner.y - origin.y; }

    friend bool operator==(const KrRectangle&, const KrRectangle&) = default;
};
