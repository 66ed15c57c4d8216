#pragma once

#include "foundation/KrEventArgument.h"
#include "foundation/KrEventTable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class KrDeepCloner;

namespace kr_detail {

template <class Operation> struct OperationTraits;
template <class Class, class Result, class... Parameters>
struct OperationTraits<Result (Class::*)(Parameters...)> {
    using Owner = Class;
    using ParameterTypes = std::tuple<Parameters...>;
};
template <class Class, class Result, class... Parameters>
struct OperationTraits<Result (Class::*)(Parameters...) const> {
    using Owner = Class;
    using ParameterTypes = std::tuple<Parameters...>;
};

template <class Parameter>
constexpr bool isDeliverable()
{
    return !std::is_lvalue_reference_v<Parameter> || std::is_const_v<std::remove_reference_t<Parameter>>;
}

template <class Operation>
std::string operationKey(Operation operation)
{
    // A member pointer has no portable identity but its bytes, qualified by its type.
    std::string key(typeid(Operation).name());
    key.append(reinterpret_cast<const char*>(&operation), sizeof operation);
    return key;
}

template <class Target, class Operation, std::size_t... Index>
void deliver(Target& target, Operation operation, const KrEventSubscription::Arguments& arguments,
             std::index_sequence<Index...>)
{
    using Parameters = typename OperationTraits<Operation>::ParameterTypes;
    static const std::any none;
    (target.*operation)(krEventArgumentAs<std::tuple_element_t<Index, Parameters>>(
        Index < arguments.size() ? arguments[Index] : none)...);
}

} // namespace kr_detail

/// The common base of the system's objects: it publishes named events to
/// subscribers and can take part in deep copies of object graphs.
///
/// A subscription names an operation (a member function) and a target held
/// weakly: it never keeps its target alive, and it drops out once the target is
/// discarded. Handlers run synchronously, in subscription-slot order.
class KrAbstractObject : public std::enable_shared_from_this<KrAbstractObject> {
public:
    KrAbstractObject() = default;
    /// A copy starts with no subscriptions of its own.
    KrAbstractObject(const KrAbstractObject&) : KrAbstractObject() {}
    /// Assignment keeps the receiver's subscriptions.
    KrAbstractObject& operator=(const KrAbstractObject&) { return *this; }
    virtual ~KrAbstractObject() = default;

    /// Hook run by krNew once the object is owned, so that it may already
    /// hand out shared_from_this.
    virtual void initialize() {}

    /// This object as a shared pointer to its own class `T`, which it must be;
    /// it must already be owned (from initialize on).
    template <class T>
    std::shared_ptr<T> self()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> self() const
    {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

    /// Subscribes: when `event` is triggered, `operation` is called on `target`
    /// with the event's arguments, as many as it takes (missing ones arrive
    /// empty). The same operation on the identical target subscribes once.
    template <class Target, class Operation>
    void whenSendTo(std::string_view event, Operation operation, const std::shared_ptr<Target>& target)
    {
        subscribe(event, operation, target, std::any{});
    }

    /// Subscribes with a fixed argument, which the operation receives as its
    /// first argument in place of the event's first argument.
    template <class Target, class Operation, class Fixed>
    void whenSendToWith(std::string_view event, Operation operation, const std::shared_ptr<Target>& target,
                        Fixed&& argument)
    {
        subscribe(event, operation, target, krEventArgument(std::forward<Fixed>(argument)));
    }

    // Without subscribers an event costs a test: its arguments are not built.
    void trigger(std::string_view event)
    {
        if (events_)
            dispatch(event, {});
    }

    template <class A>
    void triggerWith(std::string_view event, A&& a)
    {
        if (events_)
            dispatch(event, {krEventArgument(std::forward<A>(a))});
    }

    template <class A, class B>
    void triggerWithWith(std::string_view event, A&& a, B&& b)
    {
        if (events_)
            dispatch(event, {krEventArgument(std::forward<A>(a)), krEventArgument(std::forward<B>(b))});
    }

    template <class Target>
    void removeEventsTriggeredFor(const std::shared_ptr<Target>& target)
    {
        removeSubscriptionsFor(std::weak_ptr<const void>(target));
    }

    void removeAllEventsTriggered();

    /// The subscription table, or null when nothing is subscribed.
    const KrEventTable* getEvents() const { return events_.get(); }

    /// The name of the object's class, as written in the source.
    std::string className() const;
    /// An article and the class name: "a KrFile", "an Object".
    virtual std::string printString() const;

    /// A copy of this object alone, for deep copies of graphs (krDeepClone).
    /// Classes that can be deep-copied override it; the default refuses.
    virtual std::shared_ptr<KrAbstractObject> krShallowCopy() const;
    /// Called on a fresh shallow copy: replaces the references it shares with
    /// its original by the cloner's copies of them.
    virtual void krDeepCloneFields(KrDeepCloner& cloner);

private:
    template <class Target, class Operation>
    void subscribe(std::string_view event, Operation operation, const std::shared_ptr<Target>& target,
                   std::any fixedArgument)
    {
        using Traits = kr_detail::OperationTraits<Operation>;
        using Parameters = typename Traits::ParameterTypes;
        static_assert(std::is_base_of_v<typename Traits::Owner, Target>, "the target must have the operation");
        static_assert([]<std::size_t... I>(std::index_sequence<I...>) {
            return (kr_detail::isDeliverable<std::tuple_element_t<I, Parameters>>() && ...);
        }(std::make_index_sequence<std::tuple_size_v<Parameters>>()), "handlers take arguments by value or const reference");

        auto subscription = std::make_shared<KrEventSubscription>();
        subscription->target = std::weak_ptr<const void>(target);
        subscription->operationKey = kr_detail::operationKey(operation);
        subscription->deliver = [weakTarget = std::weak_ptr<Target>(target), operation,
                                 fixed = std::move(fixedArgument)](const KrEventSubscription::Arguments& given) {
            auto strongTarget = weakTarget.lock();
            if (!strongTarget)
                return;
            constexpr auto count = std::tuple_size_v<Parameters>;
            if (fixed.has_value()) {
                KrEventSubscription::Arguments withFixed = given.empty() ? KrEventSubscription::Arguments(1) : given;
                withFixed.front() = fixed;
                kr_detail::deliver(*strongTarget, operation, withFixed, std::make_index_sequence<count>());
            } else {
                kr_detail::deliver(*strongTarget, operation, given, std::make_index_sequence<count>());
            }
        };
        eventTable().add(event, std::move(subscription));
    }

    KrEventTable& eventTable();
    void dispatch(std::string_view event, const KrEventTable::Arguments& arguments);
    void removeSubscriptionsFor(const std::weak_ptr<const void>& target);

    // Shared so that a dispatch keeps the table alive while a handler empties it.
    std::shared_ptr<KrEventTable> events_;
};

/// The name of a class as written in the source ("SgPart").
std::string krClassName(const std::type_info& type);

/// The dynamic class of an object, for comparing classes exactly.
template <class T>
std::type_index krClassOf(const T& object)
{
    return typeid(object);
}

template <class T, class... Arguments>
std::shared_ptr<T> krNew(Arguments&&... arguments);

/// The key that only krNew holds. A class whose initialize hook must run
/// takes it as its constructors' first argument, so that no other code can
/// construct it and skip the hook.
class KrNewKey {
    KrNewKey() = default;

    template <class T, class... Arguments>
    friend std::shared_ptr<T> krNew(Arguments&&... arguments);
};

/// Creates an object of the system and runs its initialize hook.
template <class T, class... Arguments>
std::shared_ptr<T> krNew(Arguments&&... arguments)
{
    std::shared_ptr<T> object;
    if constexpr (std::is_constructible_v<T, KrNewKey, Arguments...>)
        object = std::make_shared<T>(KrNewKey(), std::forward<Arguments>(arguments)...);
    else
        object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    object->initialize();
    return object;
}
