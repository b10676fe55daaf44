#include "app/Platform.h"
#include "app/VLCApplication.h"
#include "menus/PlayerMenus.h"

// JUCE's standard entry point, preceded by the thread set-up that the video
// window binding needs. The program is where the layers meet: the window
// (app/) gets its menus (menus/, the layer above) here.
namespace
{
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VLCApplication([](VideoComponent& window)
                              { moravio::menus::PlayerMenus::attachTo(window); });
}
} // namespace

int main(int argc, char* argv[])
{
    moravio::platform::initialiseThreads();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, (const char**)argv);
}
