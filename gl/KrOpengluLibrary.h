#pragma once

#include "gl/KrGlHeaders.h"

#include <memory>

/// Deletes a GLU quadric object.
struct KrGluQuadricDeleter {
    void operator()(GLUquadric* quadric) const;
};

/// A GLU quadric object, deleted exactly once when its owner lets go of it.
using KrGluQuadric = std::unique_ptr<GLUquadric, KrGluQuadricDeleter>;

/// The GLU library as the system uses it: one operation per GLU function,
/// reached through the global `Openglu`. The GL binding's quadric, projection
/// and mipmap operations call it.
class KrOpengluLibrary {
public:
    constexpr KrOpengluLibrary() = default;

    KrGluQuadric newQuadric() const;
    void quadricNormals(GLUquadric* quadric, GLenum normals) const;
    void quadricTexture(GLUquadric* quadric, bool textureCoordinates) const;
    void quadricOrientation(GLUquadric* quadric, GLenum orientation) const;
    void sphere(GLUquadric* quadric, double radius, int slices, int stacks) const;
    void cylinder(GLUquadric* quadric, double baseRadius, double topRadius, double height, int slices,
                  int stacks) const;
    void perspective(double fieldOfViewDegrees, double aspectRatio, double nearPlane, double farPlane) const;
    GLint project(double x, double y, double z, const double* modelView, const double* projection,
                 const GLint* viewport, double& windowX, double& windowY, double& windowZ) const;
    GLint unProject(double windowX, double windowY, double windowZ, const double* modelView, const double* projection,
                   const GLint* viewport, double& x, double& y, double& z) const;
    GLint build2DMipmaps(GLenum target, GLint components, GLint width, GLint height, GLenum format, GLenum type,
                         const void* pixels) const;
};

/// The GLU library, bound before anything runs.
extern KrOpengluLibrary Openglu;
