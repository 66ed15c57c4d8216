#pragma once

#include "foundation/KrAbstractObject.h"

#include <any>

/// Handed to the handlers of an event that asks for an answer: they look at
/// `data` and may set `result`, which the announcer reads afterwards.
class KrCallbackInfo : public KrAbstractObject {
public:
    explicit KrCallbackInfo(std::any data = {}) : data_(std::move(data)) {}

    const std::any& data() const { return data_; }
    void data(std::any value) { data_ = std::move(value); }
    bool result() const { return result_; }
    void result(bool value) { result_ = value; }

private:
    std::any data_;
    bool result_ = false;
};
