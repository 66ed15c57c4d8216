/*
 * Forwards each operation to one GLU function and keeps no state, which is why the methods are
 * const and one global object serves all callers. Ownership passes only through newQuadric, whose
 * result deletes the quadric; the other quadric methods borrow a raw pointer.
 */
#include "gl/KrOpengluLibrary.h"

// The constexpr constructor lets this be initialised at compile time, so static initialisers in
// other files can use it whatever their order.
constinit KrOpengluLibrary Openglu;

void KrGluQuadricDeleter::operator()(GLUquadric* quadric) const
{
    gluDeleteQuadric(quadric);
}

KrGluQuadric KrOpengluLibrary::newQuadric() const
{
    // GLU answers null when memory runs out; the handle is then empty and its deleter never runs.
    return KrGluQuadric(gluNewQuadric());
}

void KrOpengluLibrary::quadricNormals(GLUquadric* quadric, GLenum normals) const
{
    gluQuadricNormals(quadric, normals);
}

void KrOpengluLibrary::quadricTexture(GLUquadric* quadric, bool textureCoordinates) const
{
    gluQuadricTexture(quadric, textureCoordinates ? GL_TRUE : GL_FALSE);
}

void KrOpengluLibrary::quadricOrientation(GLUquadric* quadric, GLenum orientation) const
{
    gluQuadricOrientation(quadric, orientation);
}

void KrOpengluLibrary::sphere(GLUquadric* quadric, double radius, int slices, int stacks) const
{
    gluSphere(quadric, radius, slices, stacks);
}

void KrOpengluLibrary::cylinder(GLUquadric* quadric, double baseRadius, double topRadius, double height, int slices,
                                int stacks) const
{
    gluCylinder(quadric, baseRadius, topRadius, height, slices, stacks);
}

void KrOpengluLibrary::perspective(double fieldOfViewDegrees, double aspectRatio, double nearPlane,
                                   double farPlane) const
{
    // GLU multiplies the current matrix by the perspective matrix instead of replacing it, so the
    // matrix mode and starting matrix matter.
    gluPerspective(fieldOfViewDegrees, aspectRatio, nearPlane, farPlane);
}

GLint KrOpengluLibrary::project(double x, double y, double z, const double* modelView, const double* projection,
                               const GLint* viewport, double& windowX, double& windowY, double& windowZ) const
{
    return gluProject(x, y, z, modelView, projection, viewport, &windowX, &windowY, &windowZ);
}

GLint KrOpengluLibrary::unProject(double windowX, double windowY, double windowZ, const double* modelView,
                                 const double* projection, const GLint* viewport, double& x, double& y,
                                 double& z) const
{
    return gluUnProject(windowX, windowY, windowZ, modelView, projection, viewport, &x, &y, &z);
}

GLint KrOpengluLibrary::build2DMipmaps(GLenum target, GLint components, GLint width, GLint height, GLenum format,
                                       GLenum type, const void* pixels) const
{
    // Zero means success here and other values are GLU error codes, the reverse of project and
    // unProject, where GL_TRUE means success.
    return gluBuild2DMipmaps(target, components, width, height, format, type, pixels);
}
