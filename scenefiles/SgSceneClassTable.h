#pragma once

#include "scenefiles/SgSceneClass.h"

#include <string_view>
#include <typeindex>
#include <vector>

/// The fixed table of the classes that scene files can hold: the system's
/// own node, attribute, transform, configuration, quadric geometry and
/// texture map classes, and the proxies of vertex geometries and textures. A
/// file can name no other class, and an object of any other class cannot be
/// written. docs/scenefiles.md lists the classes and their fields.
class SgSceneClassTable {
public:
    /// The table, made on first use.
    static const SgSceneClassTable& system();

    const std::vector<SgSceneClass>& classes() const { return classes_; }
    /// The class a file names, or null.
    const SgSceneClass* named(std::string_view name) const;
    /// The class that objects of exactly this class are written as, or null.
    const SgSceneClass* forClass(std::type_index objectClass) const;

private:
    SgSceneClassTable();

    std::vector<SgSceneClass> classes_;
};
