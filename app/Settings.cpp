#include "Settings.h"

juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Moravio";
    o.filenameSuffix = "xml";
    o.folderName = "Moravio";
    o.osxLibrarySubFolder = "";
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = true;
    o.millisecondsBeforeSaving = 1000;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.processLock = nullptr;
    return o;
}

juce::File settingsFilePath()
{
    return juce::File::getCurrentWorkingDirectory().getChildFile("settings.xml");
}

juce::File mediaTimesFilePath()
{
    return juce::File::getCurrentWorkingDirectory().getChildFile("mediaTimes.xml");
}
