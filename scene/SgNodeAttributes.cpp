/*
 * Keeps GL attributes in a list looked up by exact runtime class, and sets or undoes them as the
 * isolation mode says. Adding, removing and reading go through one search, which is what keeps a
 * class from appearing twice. apply and unApply form a pair: the mode must stay the same between
 * them, since a stack push is matched only by the pop that stack mode makes.
 */
#include "scene/SgNodeAttributes.h"

#include "foundation/KrDeepCloner.h"
#include "gl/KrOpenglLibrary.h"

#include <algorithm>

std::vector<std::shared_ptr<KrOpenglAttribute>>::const_iterator SgNodeAttributes::find(
    std::type_index attributeClass) const
{
    return std::find_if(attributeList_.begin(), attributeList_.end(),
                        [&](const auto& attribute) { return krClassOf(*attribute) == attributeClass; });
}

void SgNodeAttributes::add(std::shared_ptr<KrOpenglAttribute> attribute)
{
    // The old entry goes first, so a replacement moves to the end: flat shading, lighting, smooth
    // shading leaves lighting, smooth shading. The attribute must not be null, as its class is
    // read here.
    remove(krClassOf(*attribute));
    attributeList_.push_back(std::move(attribute));
}

void SgNodeAttributes::remove(std::type_index attributeClass)
{
    if (auto found = find(attributeClass); found != attributeList_.end())
        attributeList_.erase(found);
}

std::shared_ptr<KrOpenglAttribute> SgNodeAttributes::getAttributeAt(std::type_index attributeClass) const
{
    auto found = find(attributeClass);
    return found == attributeList_.end() ? nullptr : *found;
}

bool SgNodeAttributes::hasAttribute(const KrOpenglAttribute& attribute) const
{
    // typeid on the reference gives the object's runtime class, not KrOpenglAttribute.
    auto present = getAttributeAt(typeid(attribute));
    return present && present->isSameAs(attribute);
}

void SgNodeAttributes::apply()
{
    switch (isolationMode_) {
    case Isolation::stack:
        Opengl.pushAllAttributes();
        for (const auto& attribute : attributeList_)
            attribute->apply();
        break;
    case Isolation::attribute:
        saveAndApply();
        break;
    case Isolation::off:
        for (const auto& attribute : attributeList_)
            attribute->apply();
        break;
    }
}

void SgNodeAttributes::unApply()
{
    switch (isolationMode_) {
    case Isolation::stack:
        Opengl.popAttributes();
        break;
    case Isolation::attribute:
        restorePrevious();
        break;
    case Isolation::off:
        break;
    }
}

void SgNodeAttributes::saveAndApply()
{
    for (const auto& attribute : attributeList_)
        attribute->saveAndApply();
}

void SgNodeAttributes::restorePrevious()
{
    for (const auto& attribute : attributeList_)
        attribute->restorePrevious();
}

void SgNodeAttributes::pop()
{
    if (!isEmpty())
        Opengl.popAttributes();
}

std::shared_ptr<KrAbstractObject> SgNodeAttributes::krShallowCopy() const
{
    // The copy has its own list but shares the attribute objects until krDeepCloneFields replaces
    // them.
    return std::make_shared<SgNodeAttributes>(*this);
}

void SgNodeAttributes::krDeepCloneFields(KrDeepCloner& cloner)
{
    for (auto& attribute : attributeList_)
        attribute = cloner.clone(attribute);
}
