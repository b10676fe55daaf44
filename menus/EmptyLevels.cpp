// Levels of the root menu and the drive list whose content is built by their
// own menus. Until those exist each opens an empty level, which still leaves
// the path of opened levels usable to go back.
#include "app/VideoComponent.h"

void VideoComponent::onMenuListUPNPFiles(AbstractMenuItem&, juce::String) {}
