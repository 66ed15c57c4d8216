#pragma once

#include <functional>
#include <utility>
#include <variant>

/// A slot that holds either a value or a callback that computes it; reading it
/// with krValue() answers the value, calling the callback when there is one.
template <class T>
class KrValue {
public:
    using Callback = std::function<T()>;

    KrValue(T value = T()) : content_(std::move(value)) {}
    KrValue(Callback callback) : content_(std::move(callback)) {}

    T krValue() const
    {
        if (const auto* callback = std::get_if<Callback>(&content_))
            return (*callback)();
        return std::get<T>(content_);
    }

    bool isCallback() const { return std::holds_alternative<Callback>(content_); }

private:
    std::variant<T, Callback> content_;
};
