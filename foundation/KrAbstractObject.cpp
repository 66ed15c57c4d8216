#include "foundation/KrAbstractObject.h"

#include "foundation/KrError.h"
#include "foundation/KrIndefiniteArticle.h"
#include "platform/process/SymbolName.h"

#include <string_view>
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
    return platform::demangled(type.name());
}

std::string krWithIndefiniteArticle(const std::string& noun)
{
    const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

std::string KrAbstractObject::className() const
{
    return krClassName(typeid(*this));
}

std::string KrAbstractObject::printString() const
{
    return krWithIndefiniteArticle(className());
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
