#pragma once

#include "menu/AbstractMenuItem.h"
#include "menu/AppProportionnalComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The menu as the player window and every menu handler see it: a stack of
// levels, each filled by the action of the entry that opened it. Entries are
// only ever added; the menu itself empties a level before refilling it.
// Message thread only.
class AbstractMenu : public AppProportionnalComponent
{
public:
    ~AbstractMenu() override;

    // Rebuilds the current level by running the action of the last entry of
    // the path again. Does nothing while the path is empty.
    virtual void forceMenuRefresh() = 0;
    // The component that shows the menu; owned by the menu.
    virtual juce::Component* asComponent() = 0;
    virtual const juce::Component* asComponent() const = 0;
    // Appends an entry to the current level, or to the path of opened levels
    // when isShortcut is true, in call order. The icon is not owned and may be
    // null.
    virtual void addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                             AbstractAction action, const juce::Drawable* icon,
                             bool isShortcut) = 0;

    // Appends an entry to the current level.
    void addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                     AbstractAction action, const juce::Drawable* icon);
};
