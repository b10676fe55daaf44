/*
 * Defines the virtual destructor that lets entries be deleted through this interface.
 */
#include "menu/AbstractMenuItem.h"

AbstractMenuItem::~AbstractMenuItem() = default;
