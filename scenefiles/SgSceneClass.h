#pragma once

#include "foundation/KrAbstractObject.h"
#include "scenefiles/SgProxyResolution.h"
#include "scenefiles/SgSceneField.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// A class that scene files can hold: the name a file gives it, how a new
/// object of it is made, and its fields in declaration order (a base class's
/// first).
///
/// A proxy class stands in the file for objects of other classes: the writer
/// stores the proxy it makes for such an object, and the reader puts in the
/// proxy's place the object that the proxy's fix-up answers.
class SgSceneClass {
public:
    using Make = std::function<std::shared_ptr<KrAbstractObject>()>;
    using Check = std::function<void(KrAbstractObject&)>;
    using ProxyFor = std::function<std::shared_ptr<KrAbstractObject>(KrAbstractObject&)>;
    using Fixup = std::function<std::shared_ptr<KrAbstractObject>(KrAbstractObject&, const SgProxyResolution&)>;

    /// The class T, stored with its own fields; new objects made with `make`.
    template <class T>
    static SgSceneClass of(std::string name, std::vector<SgSceneField> fields, Make make = [] { return krNew<T>(); })
    {
        SgSceneClass sceneClass(std::move(name), std::move(fields), std::move(make));
        sceneClass.storedClasses_.push_back(typeid(T));
        return sceneClass;
    }

    /// The proxy class P, which stands for objects of the classes Stored...:
    /// `proxyFor` makes the proxy of such an object, `fixup` answers the object
    /// a proxy read from a file stands for.
    template <class P, class... Stored>
    static SgSceneClass proxy(std::string name, std::vector<SgSceneField> fields,
                              std::function<std::shared_ptr<P>(KrAbstractObject&)> proxyFor,
                              std::function<std::shared_ptr<KrAbstractObject>(P&, const SgProxyResolution&)> fixup)
    {
        SgSceneClass sceneClass(std::move(name), std::move(fields), [] { return krNew<P>(); });
        (sceneClass.storedClasses_.push_back(typeid(Stored)), ...);
        sceneClass.proxyFor_ = std::move(proxyFor);
        sceneClass.fixup_ = [fixup = std::move(fixup)](KrAbstractObject& proxy, const SgProxyResolution& resolution) {
            return fixup(static_cast<P&>(proxy), resolution);
        };
        return sceneClass;
    }

    /// Adds a check that an object of the class must pass once every object of
    /// the file is read (a shape's geometry of the shape's kind); it fails with
    /// a KrError.
    template <class T>
    SgSceneClass& checkedBy(std::function<void(T&)> check)
    {
        check_ = [check = std::move(check)](KrAbstractObject& object) { check(static_cast<T&>(object)); };
        return *this;
    }

    const std::string& name() const { return name_; }
    /// The classes of the objects that are written as this class.
    const std::vector<std::type_index>& storedClasses() const { return storedClasses_; }
    const std::vector<SgSceneField>& fields() const { return fields_; }
    /// The field of that name, or null.
    const SgSceneField* field(std::string_view fieldName) const;
    /// The field that lists a group's children, or null.
    const SgSceneField* childrenField() const;

    /// A new object as a file's object of this class starts (for a proxy
    /// class, an empty proxy).
    std::shared_ptr<KrAbstractObject> make() const { return make_(); }
    bool isProxy() const { return fixup_ != nullptr; }
    /// What the file holds for the object: the object itself, or its proxy.
    std::shared_ptr<KrAbstractObject> storedFormOf(const std::shared_ptr<KrAbstractObject>& object) const;
    /// The object that a proxy read from a file stands for.
    std::shared_ptr<KrAbstractObject> fixup(KrAbstractObject& proxy, const SgProxyResolution& resolution) const;
    /// Runs the class's check, if it has one.
    void check(KrAbstractObject& object) const;

private:
    SgSceneClass(std::string name, std::vector<SgSceneField> fields, Make make)
        : name_(std::move(name)), fields_(std::move(fields)), make_(std::move(make))
    {
    }

    std::string name_;
    std::vector<SgSceneField> fields_;
    Make make_;
    std::vector<std::type_index> storedClasses_;
    ProxyFor proxyFor_;
    Fixup fixup_;
    Check check_;
};
