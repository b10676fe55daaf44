#include "PlayerFixture.h"

#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"

namespace moravio::test
{
void PlayerFixture::TearDown()
{
    close();
}

void PlayerFixture::writeSettings(const juce::String& valueElements)
{
    cwd.folder()
        .getChildFile("settings.xml")
        .replaceWithText("<PROPERTIES>" + valueElements + "</PROPERTIES>");
}

void PlayerFixture::writeWindowedSettings(const juce::String& moreValueElements)
{
    writeSettings("<VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>" + moreValueElements);
}

void PlayerFixture::open()
{
    window = std::make_unique<VideoComponent>();
    pumpFor(50);
}

void PlayerFixture::close()
{
    window.reset();
    pumpFor(20);
}

bool PlayerFixture::playClip(const std::string& clip, int timeoutMs)
{
    window->appendAndPlay(clipPath(clip));
    return pumpUntil(
        [&]
        {
            return window->getVideoWindow()->isVisible() && window->getVlc()->isPlaying() &&
                   window->getVlc()->GetTime() > 0;
        },
        timeoutMs);
}
} // namespace moravio::test
