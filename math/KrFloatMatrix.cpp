/*
 * Fills, converts and prints 4×4 float matrices, and leaves products and rotations to OpenGL.
 * Those run on a pushed model-view matrix: load, operate, read back, pop. They therefore need a
 * current rendering context. A point travels as the first column of an otherwise zero matrix, is
 * multiplied like any other matrix and is read back from that column.
 */
#include "math/KrFloatMatrix.h"

#include "gl/KrOpenglLibrary.h"

#include <charconv>
#include <ostream>

namespace {

/// A float in its ordinary printed form, always with a fraction (1.0, 0.5).
std::string printedFloat(float value)
{
    char buffer[32];
    // Gives the shortest digits that read back as the same float, whatever the locale.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // Turns "1" into "1.0" but leaves "0.5" and "1e+10" alone; the n also catches "inf" and "nan".
    if (text.find_first_of(".en") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

KrFloatMatrix KrFloatMatrix::evaluatedOnModelViewStack(const std::function<void()>& work)
{
    // Model-view stays the current matrix mode afterwards; the pop restores the matrix, not the
    // mode.
    Opengl.setMatrixModeModelView();
    Opengl.pushMatrix();
    work();
    // The result has to be read before the pop discards it.
    KrFloatMatrix result(Opengl.getModelViewMatrix());
    Opengl.popMatrix();
    return result;
}

KrFloatMatrix KrFloatMatrix::identity()
{
    KrFloatMatrix matrix;
    matrix.setAsIdentity();
    return matrix;
}

KrFloatMatrix KrFloatMatrix::fromPoint(const Point3D& p)
{
    KrFloatMatrix matrix;
    matrix.setFromPoint(p);
    return matrix;
}

KrFloatMatrix KrFloatMatrix::rotateAboutBy(const Point3D& axis, double degrees)
{
    return evaluatedOnModelViewStack([&] {
        Opengl.loadIdentity();
        Opengl.rotateAboutBy(axis, degrees);
    });
}

void KrFloatMatrix::setAsIdentity()
{
    elements_.fill(0.0f);
    for (int i = 1; i <= 4; ++i)
        atRowColumnPut(i, i, 1.0);
}

void KrFloatMatrix::setFromPoint(const Point3D& p)
{
    atColumnPutPoint3D(1, p);
    // The 1 in the fourth row lets a translation take effect: a fourth column of (5, 0, 0, 1)
    // moves (1, 2, 3) to (6, 2, 3).
    atRowColumnPut(4, 1, 1.0);
}

void KrFloatMatrix::atRowPutPoint3D(int row, const Point3D& p)
{
    atRowColumnPut(row, 1, p.x());
    atRowColumnPut(row, 2, p.y());
    atRowColumnPut(row, 3, p.z());
}

void KrFloatMatrix::atColumnPutPoint3D(int column, const Point3D& p)
{
    atRowColumnPut(1, column, p.x());
    atRowColumnPut(2, column, p.y());
    atRowColumnPut(3, column, p.z());
}

Point3D KrFloatMatrix::asPoint3D() const
{
    // The fourth row is dropped without dividing by it, so matrices should keep it at 1.
    return {atRowColumn(1, 1), atRowColumn(2, 1), atRowColumn(3, 1)};
}

KrFloatMatrix KrFloatMatrix::glMultiplyBy(const KrFloatMatrix& other) const
{
    return evaluatedOnModelViewStack([&] {
        // OpenGL multiplies on the right of the loaded matrix, so the receiver must be loaded
        // first to get receiver × other.
        Opengl.loadMatrix(elements_);
        Opengl.multiplyByMatrix(other.elements_);
    });
}

Point3D KrFloatMatrix::transformPoint(const Point3D& p) const
{
    return glMultiplyBy(fromPoint(p)).asPoint3D();
}

std::vector<Point3D> KrFloatMatrix::transformPoints(const std::vector<Point3D>& points) const
{
    std::vector<Point3D> mapped;
    mapped.reserve(points.size());
    // One matrix serves every point, since setFromPoint rewrites the whole first column and the
    // rest stays zero.
    KrFloatMatrix column = fromPoint(Point3D());
    for (const auto& p : points) {
        column.setFromPoint(p);
        mapped.push_back(glMultiplyBy(column).asPoint3D());
    }
    return mapped;
}

bool KrFloatMatrix::isIdentity() const
{
    return *this == identity();
}

std::array<double, 16> KrFloatMatrix::asDOUBLEArray() const
{
    std::array<double, 16> values;
    for (std::size_t i = 0; i < 16; ++i)
        values[i] = elements_[i];
    return values;
}

std::string KrFloatMatrix::printStringFormatted() const
{
    std::string text;
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 4; ++column)
            text += printedFloat(atRowColumn(row, column)) + "\t";
        text += "\r\n";
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const KrFloatMatrix& matrix)
{
    return out << "KrFloatMatrix\n" << matrix.printStringFormatted();
}
