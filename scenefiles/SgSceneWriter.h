#pragma once

#include "scene/SgAbstractNode.h"

#include <string>

/// Writes scene files: the object graph reachable from the top nodes, each
/// object once (so shared objects stay shared), vertex geometries and
/// textures as proxies naming their files. The data-file generator and the
/// tools write scenes with it; SgSceneReader reads them back to an equal
/// graph.
///
/// What the reader would refuse is refused before anything is written, with
/// "scene cannot be written" and the place in the file it would have taken:
/// an object of a class that scene files do not hold, a geometry built in
/// memory (it has no file), a texture or geometry named by a path, a line
/// point that is a callback, a property that is not true or false, a number
/// or a text, a tree deeper than the reader takes, more objects than it takes.
class SgSceneWriter {
public:
    /// The text of the scene file.
    static std::string textFor(const SgAbstractNode::Nodes& topNodes);
    /// Writes the scene file; fails with "cannot write scene file" when the
    /// file cannot be written.
    static void writeToFilename(const SgAbstractNode::Nodes& topNodes, const std::string& path);
};
