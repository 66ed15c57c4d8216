#pragma once

#include "scene/SgAbstractNode.h"
#include "scenefiles/SgProxyResolution.h"

#include <string>
#include <string_view>

/// Reads scene files: the top nodes of the file, new objects with the
/// classes, fields and sharing that the file holds, where every proxy has
/// been replaced by the geometry or texture it stands for.
///
/// A file that is not a scene file of this system's version, or that breaks
/// a rule of the encoding or of the classes (docs/scenefiles.md), fails with a
/// KrError whose detail names the file and the place in it: a byte offset in
/// text that is not JSON, otherwise a JSON pointer ("/objects/12/children/3").
/// A failed read answers nothing, and no node of the file is kept; only the
/// geometry table and the texture caches keep what they loaded.
class SgSceneReader {
public:
    /// A reader that resolves proxies as the game does (SgProxyResolution::cached).
    SgSceneReader();
    explicit SgSceneReader(SgProxyResolution resolution);

    /// Reads the scene file of that file name (drive and folders dropped)
    /// from the payload's or the data folder's Parts and answers its top
    /// nodes, new objects that share only their geometries and textures with
    /// what was loaded before.
    static SgAbstractNode::Nodes loadNodesFrom(const std::string& name);

    /// Reads the scene file at `path`; errors name the path.
    SgAbstractNode::Nodes readFile(const std::string& path) const;
    /// Reads a scene from its text; `fileName` names it in errors.
    SgAbstractNode::Nodes fromText(std::string_view text, const std::string& fileName) const;

private:
    SgProxyResolution resolution_;
};
