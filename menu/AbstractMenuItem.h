#pragma once

#include <boost/function.hpp>

// The entry interface a menu action receives while it runs. The reference is
// valid only during the call: actions take what they need from their bound
// arguments and never keep the entry.
class AbstractMenuItem
{
public:
    // What the menu does once an entry's action has run.
    enum ActionEffect
    {
        ActionOnly = 0,       // the level stays as it is; the menu lays itself out again
        ActionAndRefresh = 1, // the current level is rebuilt to show the new state
        ActionOpensLevel = 2  // the entry joins the path and its action fills a new level
    };

    virtual ~AbstractMenuItem();

    // True for an entry of the path of opened levels (the recent list), false
    // for an entry of the current level.
    virtual bool isMenuShortcut() const = 0;

protected:
    // Entries are values (the lists keep them by copy); the interface alone is
    // never copied.
    AbstractMenuItem() = default;
    AbstractMenuItem(const AbstractMenuItem&) = default;
    AbstractMenuItem& operator=(const AbstractMenuItem&) = default;
};

// A menu action: usually a member function of the player window bound to the
// window, the entry placeholder and fixed arguments. Copied into the entry.
using AbstractAction = boost::function<void(AbstractMenuItem&)>;
