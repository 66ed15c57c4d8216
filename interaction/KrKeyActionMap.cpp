#include "interaction/KrKeyActionMap.h"

#include <cctype>

std::string krKeyName(const platform::KeyEvent& event)
{
    return event.name;
}

void KrKeyActionMap::onDo(const std::string& keyName, Action action)
{
    actions_[keyName] = std::move(action);
}

std::string KrKeyActionMap::lookupNameOf(const platform::KeyEvent& event)
{
    std::string prefix;
    if (event.modifiers.control)
        prefix += "Ctrl";
    if (event.modifiers.shift)
        prefix += "Shift";
    if (!prefix.empty())
        prefix.front() = char(std::tolower(static_cast<unsigned char>(prefix.front())));
    return prefix + krKeyName(event);
}

bool KrKeyActionMap::keyPressed(const platform::KeyEvent& event)
{
    // A key without a name (a modifier pressed alone) matches no binding.
    if (!isEnabled_ || krKeyName(event).empty())
        return false;
    const auto bound = actions_.find(lookupNameOf(event));
    if (bound == actions_.end())
        return false;
    // The action may rebind its own key; run a copy.
    const Action action = bound->second;
    if (action)
        action();
    trigger(actionPerformedEvent);
    return true;
}
