#pragma once

#include "math/Point3D.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

/// A 4×4 matrix of single-precision floats in OpenGL's column-major order, so
/// that it passes to and from the GL matrix stack unconverted. Products and
/// rotations are evaluated on the model-view stack of the current rendering
/// context, which each operation leaves as it found it.
class KrFloatMatrix {
public:
    using Elements = std::array<float, 16>;

    /// Sixteen zeros.
    KrFloatMatrix() = default;
    explicit KrFloatMatrix(const Elements& elements) : elements_(elements) {}

    /// Runs `work` on a pushed model-view matrix and answers the matrix it
    /// leaves there; the stack is popped back as it was.
    static KrFloatMatrix evaluatedOnModelViewStack(const std::function<void()>& work);

    static KrFloatMatrix identity();
    /// A matrix whose first column is (x, y, z, 1) and all else zero.
    static KrFloatMatrix fromPoint(const Point3D& p);
    /// The rotation about `axis` by `degrees`, counter-clockwise seen from the axis tip.
    static KrFloatMatrix rotateAboutBy(const Point3D& axis, double degrees);

    void setAsIdentity();
    /// Stores (x, y, z, 1) into the first column, leaving the others.
    void setFromPoint(const Point3D& p);

    /// The element at `row` and `column`, both counted from 1.
    float atRowColumn(int row, int column) const { return elements_[index(row, column)]; }
    void atRowColumnPut(int row, int column, double value) { elements_[index(row, column)] = static_cast<float>(value); }
    void atRowPutPoint3D(int row, const Point3D& p);
    void atColumnPutPoint3D(int column, const Point3D& p);
    /// (row 1, row 2, row 3) of the first column.
    Point3D asPoint3D() const;

    /// receiver × other, computed on the GL model-view stack.
    KrFloatMatrix multiplyBy(const KrFloatMatrix& other) const { return glMultiplyBy(other); }
    KrFloatMatrix glMultiplyBy(const KrFloatMatrix& other) const;
    Point3D transformPoint(const Point3D& p) const;
    std::vector<Point3D> transformPoints(const std::vector<Point3D>& points) const;

    /// Exactly 1 on the diagonal and exactly 0 elsewhere.
    bool isIdentity() const;
    /// The sixteen values as doubles in the same order, as GLU takes them.
    std::array<double, 16> asDOUBLEArray() const;

    /// Four lines, one per row, each value followed by a tab, each line ending in CR LF.
    std::string printStringFormatted() const;

    const Elements& elements() const { return elements_; }
    const float* data() const { return elements_.data(); }

    friend bool operator==(const KrFloatMatrix&, const KrFloatMatrix&) = default;

private:
    static std::size_t index(int row, int column) { return static_cast<std::size_t>((column - 1) * 4 + row - 1); }

    Elements elements_{};
};

/// Writes "KrFloatMatrix", a line break, then the formatted rows.
std::ostream& operator<<(std::ostream& out, const KrFloatMatrix& matrix);
