#pragma once

#include <juce_core/juce_core.h>

// A fresh folder in the temporary directory, removed with everything in it
// when the object goes. Declare it before whatever keeps files in it.
struct TempFolder
{
    juce::File folder = juce::File::createTempFile("frontpage");
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
