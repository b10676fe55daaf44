#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The storage options shared by "settings.xml" and "mediaTimes.xml": XML,
// keys compared without regard to case, written one second after the last
// change. The files themselves are given explicitly (in the working folder),
// so the names here do not choose where they live.
juce::PropertiesFile::Options options();

// The settings file and the media-times file in the current working folder.
juce::File settingsFilePath();
juce::File mediaTimesFilePath();
