/*
 * Carries the depth comparison as a GL enum value for apply to send. It keeps the inherited
 * isSameAs, so two objects holding the same function still compare as different.
 */
#pragma once

#include "scene/KrOpenglAttribute.h"

#include <memory>

/// The depth test function: GL_LESS or GL_ALWAYS. Restoring sets GL_LESS.
class KrDepthFunction : public KrOpenglAttribute {
public:
    explicit KrDepthFunction(int function) : function_(function) {}

    static std::shared_ptr<KrDepthFunction> lessThan();
    static std::shared_ptr<KrDepthFunction> always();

    int function() const { return function_; }
    void function(int value) { function_ = value; }

    void apply() override;
    void restorePrevious() override;
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<KrDepthFunction>(*this); }

private:
    int function_;
};
