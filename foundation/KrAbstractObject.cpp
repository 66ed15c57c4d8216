#include "foundation/KrAbstractObject.h"

#include "foundation/KrError.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

void KrAbstractObject::removeAllEventsTriggered()
{
    if (events_) {
        events_->removeAll();
        events_.reset();
    }
}

std::string krClassName(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 ? demangled.get() : mangled;
}

std::string KrAbstractObject::className() const
{
    return krClassName(typeid(*this));
}

std::string KrAbstractObject::printString() const
{
    const std::string name = className();
    const bool vowel = !name.empty() && std::string("AEIOUaeiou").find(name.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

std::shared_ptr<KrAbstractObject> KrAbstractObject::krShallowCopy() const
{
    throw KrError("object cannot be copied", typeid(*this).name());
}

void KrAbstractObject::krDeepCloneFields(KrDeepCloner&) {}

KrEventTable& KrAbstractObject::eventTable()
{
    if (!events_)
        events_ = std::make_shared<KrEventTable>();
    return *events_;
}

void KrAbstractObject::dispatch(std::string_view event, const KrEventTable::Arguments& arguments)
{
    if (!events_)
        return;
    const auto table = events_;
    table->trigger(event, arguments);
}

void KrAbstractObject::removeSubscriptionsFor(const std::weak_ptr<const void>& target)
{
    if (!events_)
        return;
    events_->removeSubscriptionsFor(target);
    if (events_->isEmpty())
        events_.reset();
}
