#pragma once

#include <string>
#include <vector>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
// The media servers of the local network as menu levels, found by the
// window's UPnP discovery. Message thread.
class UPNPMenu
{
public:
    explicit UPNPMenu(MenuContext& context) : m_context(context) {}

    // The level at `path` (folder names from the top; empty for the
    // servers): folders open their level, media items play. Empty until
    // discovery has found something. Blocks while the server is browsed, a
    // few seconds at most.
    void onMenuListUPNPFiles(AbstractMenuItem& item, std::vector<std::string> path);

private:
    MenuContext& m_context;
};
} // namespace moravio::menus
