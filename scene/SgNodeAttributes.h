#pragma once

#include "foundation/KrAbstractObject.h"
#include "scene/KrOpenglAttribute.h"

#include <memory>
#include <typeindex>
#include <vector>

/// A node's rendering attributes, at most one of each class, newest last, and
/// how applying them is undone after the node's subtree is drawn:
/// - off: attributes are set and never undone;
/// - stack: the whole GL attribute state is pushed before and popped after;
/// - attribute: each attribute saves what it changes and puts it back.
class SgNodeAttributes : public KrAbstractObject {
public:
    enum class Isolation { off, stack, attribute };

    /// Replaces any attribute of exactly the same class, appending the new one.
    void add(std::shared_ptr<KrOpenglAttribute> attribute);
    void remove(std::type_index attributeClass);
    template <class Attribute>
    void remove() { remove(typeid(Attribute)); }
    /// The attribute of exactly that class, or null.
    std::shared_ptr<KrOpenglAttribute> getAttributeAt(std::type_index attributeClass) const;
    template <class Attribute>
    std::shared_ptr<Attribute> attributeAtClass() const
    {
        return std::static_pointer_cast<Attribute>(getAttributeAt(typeid(Attribute)));
    }
    /// An attribute of the same class is present and sets the same state.
    bool hasAttribute(const KrOpenglAttribute& attribute) const;
    bool isEmpty() const { return attributeList_.empty(); }
    const std::vector<std::shared_ptr<KrOpenglAttribute>>& attributeList() const { return attributeList_; }

    Isolation isolationMode() const { return isolationMode_; }
    void isolateOff() { isolationMode_ = Isolation::off; }
    void isolateUsingStack() { isolationMode_ = Isolation::stack; }
    void isolateByAttribute() { isolationMode_ = Isolation::attribute; }

    void apply();
    void unApply();
    void saveAndApply();
    void restorePrevious();
    /// Pops the GL attribute stack unless the set is empty.
    void pop();

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

private:
    std::vector<std::shared_ptr<KrOpenglAttribute>>::const_iterator find(std::type_index attributeClass) const;

    std::vector<std::shared_ptr<KrOpenglAttribute>> attributeList_;
    Isolation isolationMode_ = Isolation::off;
};
