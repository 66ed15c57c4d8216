#pragma once

#include "foundation/KrAbstractObject.h"
#include "platform/gui/InputEvents.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// The key's own name, as the window system spells it ("Up", "Space",
/// "Esc"), without modifiers; empty for a key it has no name for.
std::string krKeyName(const platform::KeyEvent& event);

/// Binds key names to actions. A key press is looked up by its name with the
/// modifiers held in front: "Up", "ctrlUp", "shiftUp", "ctrlShiftUp" (Alt
/// takes no part). Announces "actionPerformed" after a bound action has run.
class KrKeyActionMap : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view actionPerformedEvent = "actionPerformed";

    using Action = std::function<void()>;

    static std::shared_ptr<KrKeyActionMap> create() { return krNew<KrKeyActionMap>(); }

    /// Binds the name exactly (case counts); a second binding replaces the first.
    void onDo(const std::string& keyName, Action action);
    const std::map<std::string, Action, std::less<>>& actions() const { return actions_; }

    /// Runs the action bound to the key's name and answers true; answers
    /// false, running nothing, while disabled, for a key without a name, or
    /// when the name is not bound.
    bool keyPressed(const platform::KeyEvent& event);
    /// The name a key press is looked up by: the modifiers' prefix, then the key's name.
    static std::string lookupNameOf(const platform::KeyEvent& event);

    bool isEnabled() const { return isEnabled_; }
    void isEnabled(bool flag) { isEnabled_ = flag; }
    void enable() { isEnabled_ = true; }
    void disable() { isEnabled_ = false; }

private:
    std::map<std::string, Action, std::less<>> actions_;
    bool isEnabled_ = true;
};
