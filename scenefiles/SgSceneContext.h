#pragma once

#include "foundation/KrAbstractObject.h"
#include "scenefiles/SgJsonPlace.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class KrError;

/// The JSON values of scene files.
using SgJson = nlohmann::json;

/// What the field codecs need from the reader: the objects that references
/// name, and a way to fail that names the file and the place.
class SgSceneReading {
public:
    virtual ~SgSceneReading() = default;

    /// Fails with "bad scene file", naming the file, the place and the problem.
    [[noreturn]] virtual void fail(const SgJsonPlace& place, const std::string& problem) const = 0;
    /// Fails with an error raised while a value was put in place (by a setter,
    /// a proxy's fix-up, a check), keeping its text and adding the file and
    /// the place to its detail.
    [[noreturn]] virtual void failWith(const SgJsonPlace& place, const KrError& error) const = 0;
    /// The object that the reference `value` (an object number) names; none
    /// for null. Anything else fails.
    virtual std::shared_ptr<KrAbstractObject> referencedObject(const SgJson& value, const SgJsonPlace& place) const = 0;
    /// How the file names the referenced object in messages: "object 4, a KrRgb".
    virtual std::string describeReference(const SgJson& value) const = 0;
};

/// What the field codecs need from the writer: a number for each object
/// referred to, and a way to fail that names the place.
class SgSceneWriting {
public:
    virtual ~SgSceneWriting() = default;

    /// Fails with "scene cannot be written", naming the place and the problem.
    [[noreturn]] virtual void fail(const SgJsonPlace& place, const std::string& problem) const = 0;
    /// Fails with an error raised while a value was taken (a proxy that cannot
    /// be made), keeping its text and adding the place to its detail.
    [[noreturn]] virtual void failWith(const SgJsonPlace& place, const KrError& error) const = 0;
    /// The number of the object in the file, given on its first reference;
    /// null for none.
    virtual SgJson referenceTo(const std::shared_ptr<KrAbstractObject>& object, const SgJsonPlace& place) = 0;
};
