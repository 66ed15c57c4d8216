/*
 * Gives nodes properties that are created on demand, a lookup of part files on disk, and display
 * lists that are kept outside the node. displayListContext picks a rendering context from the
 * node's usage, and reading, storing and discarding a list all go through that context. They pass
 * shared_from_this, so the node must already be owned by a shared_ptr.
 */
#include "scene/SgAbstractNode.h"

#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrVu3d.h"
#include "gl/KrRenderingContext.h"

std::string SgAbstractNode::pathOfPartNamed(const std::string& fileName)
{
    std::shared_ptr<KrDirectory> folder;
    try {
        folder = KrVu3d::partDirectory();
    } catch (const KrError& error) {
        // Only a missing folder is turned into the error below; other failures reach the caller
        // unchanged.
        if (error.text() != "no such path")
            throw;
    }
    if (!folder)
        throw KrError("no such part file", fileName + ": there is no Parts folder " + KrVu3d::partPath());
    const auto file = folder->findFile(fileName);
    if (!file)
        throw KrError("no such part file", fileName + " below " + folder->fullyQualifiedName());
    return file->fullyQualifiedName();
}

// The copy gets a property map of its own, so adding or removing keys on one node does not touch
// the other. Pointers stored as values still refer to the same objects.
SgAbstractNode::SgAbstractNode(const SgAbstractNode& other)
    : KrAbstractObject(other), displayListUsage_(other.displayListUsage_),
      properties_(other.properties_ ? std::make_unique<Properties>(*other.properties_) : nullptr),
      name_(other.name_)
{
}

SgAbstractNode::Properties& SgAbstractNode::properties()
{
    if (!properties_)
        properties_ = std::make_unique<Properties>();
    return *properties_;
}

std::any SgAbstractNode::propertyAt(std::string_view key) const
{
    // Unlike properties(), a lookup creates no map.
    if (!properties_)
        return {};
    auto found = properties_->find(key);
    return found == properties_->end() ? std::any() : found->second;
}

void SgAbstractNode::propertyAtPut(std::string_view key, std::any value)
{
    properties().insert_or_assign(std::string(key), std::move(value));
}

void SgAbstractNode::removePropertyAt(std::string_view key)
{
    if (!properties_)
        return;
    if (auto found = properties_->find(key); found != properties_->end())
        properties_->erase(found);
    // Dropping the empty map makes hasProperties false again.
    if (properties_->empty())
        properties_.reset();
}

void SgAbstractNode::enableContextIndependentDisplayList()
{
    // Must run while the old usage is still set, because displayListContext needs it to find the
    // context that holds the list.
    resetDisplayList();
    displayListUsage_ = DisplayListUsage::contextIndependent;
}

void SgAbstractNode::enableContextSpecificDisplayList()
{
    resetDisplayList();
    displayListUsage_ = DisplayListUsage::contextSpecific;
}

void SgAbstractNode::disableDisplayList()
{
    resetDisplayList();
    displayListUsage_ = DisplayListUsage::none;
}

void SgAbstractNode::isDisplayListEnabled(bool flag)
{
    if (flag)
        enableDisplayList();
    else
        disableDisplayList();
}

std::shared_ptr<KrRenderingContext> SgAbstractNode::displayListContext() const
{
    switch (displayListUsage_) {
    case DisplayListUsage::contextIndependent:
        return KrRenderingContext::defaultContext();
    case DisplayListUsage::contextSpecific:
        if (auto current = KrRenderingContext::currentContext())
            return current;
        // With no context current, the list is looked for in the default one.
        return KrRenderingContext::defaultContext();
    case DisplayListUsage::none:
        break;
    }
    throw KrError("Logic error.  No displayList usage specified.", displayString());
}

std::shared_ptr<KrDisplayList> SgAbstractNode::displayList() const
{
    auto context = displayListContext();
    return context ? context->getDisplayListFor(shared_from_this()) : nullptr;
}

void SgAbstractNode::displayList(std::shared_ptr<KrDisplayList> list)
{
    if (auto context = displayListContext())
        context->setDisplayListFor(shared_from_this(), std::move(list));
}

void SgAbstractNode::resetDisplayList()
{
    // displayListContext throws when the usage is none, so this return lets the enable methods
    // work on a node that has had no list yet.
    if (displayListUsage_ == DisplayListUsage::none)
        return;
    if (auto context = displayListContext())
        context->removeDisplayListFor(shared_from_this());
}

std::string SgAbstractNode::displayString() const
{
    return printString() + "(" + name_.value_or(" ") + ")";
}
