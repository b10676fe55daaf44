// The media servers of the local network as menu levels: the servers, their
// folders and their media, found by the engine's UPnP discovery.
#include "UPNPMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "files/MediaFiles.h"
#include "files/MediaKinds.h"
#include "menu/AbstractMenu.h"
#include "upnp/BackgoundUPNP.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;

// A level is identified by the names of the containers leading to it. Each folder row binds that
// path plus its own name and comes back here, so {"Server"} and "Music" open {"Server", "Music"}.
void UPNPMenu::onMenuListUPNPFiles(AbstractMenuItem&, std::vector<std::string> path)
{
    BackgoundUPNP* const upnp = m_context.upnp();
    // Without discovery the level gets no rows from here.
    if (!upnp)
        return;
    for (const auto& entry : upnp->getUPNPList(path))
    {
        const juce::String label = juce::String::fromUTF8(entry.name.c_str());
        if (entry.isContainer)
        {
            // A copy for each folder, since siblings extend the same parent path.
            std::vector<std::string> deeper = path;
            deeper.push_back(entry.name);
            m_context.menu().addMenuItem(
                label, AbstractMenuItem::ActionOpensLevel,
                boost::bind(&UPNPMenu::onMenuListUPNPFiles, this, _1, deeper),
                m_context.icons().get(MenuIcon::folder));
        }
        else
        {
            // The icon follows the extension in the entry's name, not its address.
            const juce::String extension(getPathExtensionWithoutDot(entry.name));
            // The address is captured by value because the list ends with the loop, long before
            // the row is chosen.
            m_context.menu().addMenuItem(
                label, AbstractMenuItem::ActionOnly,
                [this, address = entry.address](AbstractMenuItem&)
                {
                    m_context.hideMenuLater();
                    m_context.appendAndPlay(address);
                },
                m_context.icons().forKind(m_context.mediaKinds().kindOf(extension)));
        }
    }
}
} // namespace moravio::menus
