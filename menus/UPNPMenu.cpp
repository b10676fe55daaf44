// The media servers of the local network as menu levels: the servers, their
// folders and their media, found by the engine's UPnP discovery.
#include "app/VideoComponent.h"

#include "menu/AbstractMenu.h"
#include "menu/MediaFiles.h"
#include "upnp/BackgoundUPNP.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

// path holds the names walked so far, and getUPNPList looks the level up from it. Without m_upnp
// the level stays empty.
void VideoComponent::onMenuListUPNPFiles(AbstractMenuItem&, std::vector<std::string> path)
{
    if (!m_upnp)
        return;
    for (const auto& entry : m_upnp->getUPNPList(path))
    {
        const juce::String label = juce::String::fromUTF8(entry.name.c_str());
        if (entry.isContainer)
        {
            // The path is copied because the next entries still need the shorter one: {"Server"}
            // becomes {"Server", "Films"} for one folder. It takes entry.name in its raw bytes,
            // not the converted label.
            std::vector<std::string> deeper = path;
            deeper.push_back(entry.name);
            m_menu->addMenuItem(label, AbstractMenuItem::ActionOpensLevel,
                                boost::bind(&VideoComponent::onMenuListUPNPFiles, this, _1, deeper),
                                m_folderImage.get());
        }
        else
        {
            // The icon follows the name's extension, not the address's.
            const juce::String extension(getPathExtensionWithoutDot(entry.name));
            m_menu->addMenuItem(label, AbstractMenuItem::ActionOnly,
                                boost::bind(&VideoComponent::onMenuOpenUnconditionnal, this, _1,
                                            juce::String::fromUTF8(entry.address.c_str())),
                                getIcon(extension));
        }
    }
}
