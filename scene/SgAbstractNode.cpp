#include "scene/SgAbstractNode.h"

SgAbstractNode::SgAbstractNode(const SgAbstractNode& other)
    : KrAbstractObject(other),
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
    if (properties_->empty())
        properties_.reset();
}

std::string SgAbstractNode::displayString() const
{
    return printString() + "(" + name_.value_or(" ") + ")";
}
