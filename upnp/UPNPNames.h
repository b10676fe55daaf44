#pragma once

#include <string>

// What the player makes of the names and addresses that media servers send:
// both come from the network and are checked before they reach the menu or
// the engine. Pure functions; any thread.

// A label that is safe to show: invalid UTF-8 bytes become "?", control
// and text-direction characters become spaces, and a name longer than
// maxUPNPNameLength code points is cut there and ends with "...". An empty
// name reads "???".
std::string upnpDisplayName(const std::string& raw);
const int maxUPNPNameLength = 200;

// The label of a media item: its title made safe, followed by its
// address's text from the last "." to the end (the extension, so the label
// gets the file's icon; at most maxUPNPExtensionLength characters of it),
// nothing when the address has no ".".
std::string upnpMediaLabel(const std::string& title, const std::string& address);
const int maxUPNPExtensionLength = 64;

// Whether the engine may be handed this media address: network streams only
// (isNetworkStreamAddress, engine/VlcMedia.h). Local paths, "file://"
// addresses and the engine's own commands ("vlc://...") are refused, so a
// server can never make the player open a local file.
bool isPlayableUPNPAddress(const std::string& address);

// Whether this address names a folder of a media server ("upnp://...", the
// only kind the engine's UPnP discovery creates). Only such folders are
// browsed.
bool isUPNPContainerAddress(const std::string& address);
