#include "platform/qt/WidgetApplication.h"

#include <QApplication>

namespace platform {

WidgetApplication::WidgetApplication(const std::vector<std::string>& arguments)
    : count_(static_cast<int>(arguments.size())), arguments_(arguments)
{
    for (auto& argument : arguments_)
        values_.push_back(argument.data());
    values_.push_back(nullptr);
    application_ = std::make_unique<QApplication>(count_, values_.data());
}

WidgetApplication::~WidgetApplication() = default;

} // namespace platform
