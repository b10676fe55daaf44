#pragma once

class AbstractMenuItem;

// The menus of the window: the window adds the root entry ("Menu") whose
// level they fill, and owns them (app/Main.cpp makes them, menus/PlayerMenus).
class MenuLevels
{
public:
    virtual ~MenuLevels() = default;
    // The root level's rows.
    virtual void addRootRows(AbstractMenuItem& item) = 0;
};
