#pragma once

#include "menu/AbstractMenuItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One menu entry as the list menu stores it: label, optional icon (not
// owned; the player window owns every icon for its whole life), action and
// effect, and whether it belongs to the path of opened levels. Copyable.
class MenuItem : public virtual AbstractMenuItem
{
public:
    MenuItem() = default;
    MenuItem(const juce::String& name, const juce::Drawable* icon, const AbstractAction& action,
             ActionEffect effect, bool shortcut);
    MenuItem(const MenuItem&) = default;
    MenuItem& operator=(const MenuItem&) = default;
    ~MenuItem() override;

    bool isMenuShortcut() const override;
    virtual const juce::Drawable* getIcon() const;
    virtual const juce::String& getName() const;
    // Runs the stored action with `item`. An empty action throws
    // boost::bad_function_call.
    virtual void execute(AbstractMenuItem& item);
    virtual ActionEffect getActionEffect() const;
    virtual const AbstractAction& getAction() const;

private:
    juce::String m_name;
    const juce::Drawable* m_icon = nullptr;
    AbstractAction m_action;
    ActionEffect m_effect = ActionOnly;
    bool m_shortcut = false;
};
