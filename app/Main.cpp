#include "app/Platform.h"
#include "app/VLCApplication.h"

// JUCE's standard entry point, preceded by the thread set-up that the video
// window binding needs.
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VLCApplication();
}

int main(int argc, char* argv[])
{
    moravio::platform::initialiseThreads();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, (const char**)argv);
}
