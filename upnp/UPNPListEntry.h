#pragma once

#include <string>

// One entry of a media server listing: the label to show (already made safe,
// see upnpDisplayName), the engine address, and whether it is a folder (a
// server or one of its folders) or a media item to play.
struct UPNPListEntry
{
    std::string name;
    std::string address;
    bool isContainer = false;

    bool operator==(const UPNPListEntry& other) const
    {
        return name == other.name && address == other.address && isContainer == other.isContainer;
    }
};
