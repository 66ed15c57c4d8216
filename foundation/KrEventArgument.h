#pragma once

#include "foundation/KrError.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

class KrAbstractObject;

// Event arguments travel as std::any between a publisher and its subscribers.
// Two normalisations let a handler take what it naturally expects: objects of
// the system travel as shared_ptr<KrAbstractObject> and come out as the
// handler's own pointer type, and numbers convert between arithmetic types.

namespace kr_detail {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr bool isObjectPointer()
{
    if constexpr (IsSharedPtr<T>::value)
        return std::is_base_of_v<KrAbstractObject, std::remove_cv_t<typename IsSharedPtr<T>::Element>>;
    else
        return false;
}

template <class From, class To>
bool convertNumber(const std::any& value, To& out)
{
    if (const From* number = std::any_cast<From>(&value)) {
        out = static_cast<To>(*number);
        return true;
    }
    return false;
}

template <class To>
bool convertAnyNumber(const std::any& value, To& out)
{
    return convertNumber<int>(value, out) || convertNumber<long>(value, out)
        || convertNumber<long long>(value, out) || convertNumber<unsigned>(value, out)
        || convertNumber<unsigned long>(value, out) || convertNumber<unsigned long long>(value, out)
        || convertNumber<double>(value, out) || convertNumber<float>(value, out);
}

} // namespace kr_detail

/// Wraps a value as an event argument.
template <class T>
std::any krEventArgument(T&& value)
{
    using Value = std::decay_t<T>;
    if constexpr (kr_detail::isObjectPointer<Value>())
        return std::shared_ptr<KrAbstractObject>(std::forward<T>(value));
    else if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>)
        return std::string(value);
    else
        return Value(std::forward<T>(value));
}

/// Unwraps an event argument as the type a handler's parameter takes. An absent
/// argument (the event carried fewer than the handler takes) is the type's
/// empty value: null, zero, false.
template <class Parameter>
std::remove_cvref_t<Parameter> krEventArgumentAs(const std::any& argument)
{
    using Value = std::remove_cvref_t<Parameter>;
    if (!argument.has_value())
        return Value{};
    if constexpr (std::is_same_v<Value, std::any>) {
        return argument;
    } else {
        if (const Value* exact = std::any_cast<Value>(&argument))
            return *exact;
        if constexpr (kr_detail::isObjectPointer<Value>()) {
            if (const auto* object = std::any_cast<std::shared_ptr<KrAbstractObject>>(&argument)) {
                using Element = typename kr_detail::IsSharedPtr<Value>::Element;
                if (!*object)
                    return Value{};
                if (auto converted = std::dynamic_pointer_cast<Element>(*object))
                    return converted;
            }
        }
        if constexpr (std::is_arithmetic_v<Value> && !std::is_same_v<Value, bool>) {
            Value number{};
            if (kr_detail::convertAnyNumber(argument, number))
                return number;
        }
        throw KrError("event argument of the wrong type",
                      std::string(argument.type().name()) + " given, " + typeid(Value).name() + " expected");
    }
}
