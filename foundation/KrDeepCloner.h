#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <unordered_map>

/// Copies an object graph so that every object reached is copied once:
/// references shared within the source stay shared within the copy, and cycles
/// are preserved. Each object is registered before its fields are cloned.
class KrDeepCloner {
public:
    template <class T>
    std::shared_ptr<T> clone(const std::shared_ptr<T>& source)
    {
        if (!source)
            return nullptr;
        const KrAbstractObject* key = source.get();
        if (auto found = copies_.find(key); found != copies_.end())
            return std::dynamic_pointer_cast<T>(found->second);
        std::shared_ptr<KrAbstractObject> copy = source->krShallowCopy();
        copies_.emplace(key, copy);
        copy->krDeepCloneFields(*this);
        return std::dynamic_pointer_cast<T>(copy);
    }

private:
    std::unordered_map<const KrAbstractObject*, std::shared_ptr<KrAbstractObject>> copies_;
};

/// A deep copy of the graph reachable from `source`.
template <class T>
std::shared_ptr<T> krDeepClone(const std::shared_ptr<T>& source)
{
    KrDeepCloner cloner;
    return cloner.clone(source);
}
