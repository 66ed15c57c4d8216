/*
 * Looks up the fields of a class and runs the functions it was given for proxies and checks, which
 * are optional.
 */
#include "scenefiles/SgSceneClass.h"

#include <algorithm>

const SgSceneField* SgSceneClass::field(std::string_view fieldName) const
{
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const SgSceneField& field) { return field.name == fieldName; });
    // Points into fields_, so it is valid only while this object keeps its fields.
    return found == fields_.end() ? nullptr : &*found;
}

const SgSceneField* SgSceneClass::childrenField() const
{
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [](const SgSceneField& field) { return field.holdsChildren; });
    return found == fields_.end() ? nullptr : &*found;
}

std::shared_ptr<KrAbstractObject> SgSceneClass::storedFormOf(const std::shared_ptr<KrAbstractObject>& object) const
{
    // Without a proxy maker the object is stored as itself.
    return proxyFor_ ? proxyFor_(*object) : object;
}

std::shared_ptr<KrAbstractObject> SgSceneClass::fixup(KrAbstractObject& proxy, const SgProxyResolution& resolution) const
{
    return fixup_(proxy, resolution);
}

void SgSceneClass::check(KrAbstractObject& object) const
{
    if (check_)
        check_(object);
}
