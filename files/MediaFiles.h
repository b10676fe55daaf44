#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <string>

// Sets of lowercase file extensions without the dot, and the helpers that
// name and classify files for the browser and the front page. Any thread.

// The extensions the player treats as video, playlist and subtitle files.
std::set<juce::String> videoExtensions();
std::set<juce::String> playlistExtensions();
std::set<juce::String> subtitleExtensions();

// Whether the set holds `extension`, compared in lower case, with or without
// one leading dot.
bool extensionMatch(const std::set<juce::String>& set, const juce::String& extension);
// The same test on the file's extension.
bool extensionMatch(const std::set<juce::String>& set, const juce::File& file);

// The label of a file or folder: its name with extension; for a root (its own
// parent), its name (the whole path when the name is empty, as for "/")
// followed by the volume label in brackets when there is one.
juce::String name(const juce::File& file);

// The text after the last "." of the whole string, or "" without a dot.
std::string getPathExtensionWithoutDot(const std::string& path);
