#include "shapes/SgLine.h"

#include "gl/KrOpenglLibrary.h"

std::shared_ptr<SgLine> SgLine::create()
{
    return krNew<SgLine>();
}

void SgLine::renderLine()
{
    const Point3D start = startPoint_.krValue();
    const Point3D stop = stopPoint_.krValue();
    Opengl.begin(GL_LINES);
    Opengl.vertex(start);
    Opengl.vertex(stop);
    Opengl.end();
}

// The clone asks the same callbacks.
void SgLine::takeCloneFieldsFrom(SgPart& original)
{
    SgPart::takeCloneFieldsFrom(original);
    const auto& line = static_cast<const SgLine&>(original);
    startPoint_ = line.startPoint_;
    stopPoint_ = line.stopPoint_;
}
