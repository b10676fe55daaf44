/*
 * Takes one player window through a test: the settings are written to settings.xml in the scratch
 * folder, open() then builds the window and attaches its menus, and close(), which TearDown() also
 * calls, takes both down. iconFor() and playClip() use the menus and window pointers unchecked, so
 * open() must come first.
 */
#include "PlayerFixture.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "menus/PlayerMenus.h"

namespace moravio::test
{
void PlayerFixture::TearDown()
{
    close();
}

void PlayerFixture::writeSettings(const juce::String& valueElements)
{
    // The front page's poster service on 127.0.0.1, where nothing answers:
    // no test reaches the internet. A value given after it wins.
    const juce::String localPosters =
        "<VALUE name=\"SETTINGS_POSTER_SERVICE_ENDPOINT\" val=\"http://127.0.0.1:9\"/>";
    // The whole file is replaced, so a second call drops the earlier values instead of adding to
    // them.
    cwd.folder()
        .getChildFile("settings.xml")
        .replaceWithText("<PROPERTIES>" + localPosters + valueElements + "</PROPERTIES>");
}

void PlayerFixture::writeWindowedSettings(const juce::String& moreValueElements)
{
    writeSettings("<VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>" + moreValueElements);
}

void PlayerFixture::open()
{
    window = std::make_unique<VideoComponent>();
    menus = &moravio::menus::PlayerMenus::attachTo(*window);
    pumpFor(50);
}

void PlayerFixture::openWithKeys(const juce::String& valueElements)
{
    writeSettings(valueElements);
    ASSERT_TRUE(pointer::place({0, 0}));
    open();
    ASSERT_TRUE(keys::focus(*window));
}

const juce::Drawable* PlayerFixture::iconFor(const juce::String& extension) const
{
    MenuContext& context = menus->context();
    return context.icons().forKind(context.mediaKinds().kindOf(extension));
}

const juce::Drawable* PlayerFixture::iconFor(const juce::File& file) const
{
    MenuContext& context = menus->context();
    return context.icons().forFile(file, context.mediaKinds());
}

void PlayerFixture::close()
{
    // Cleared before the window that owns the menus goes, so it never dangles. A second close(),
    // from TearDown() after a test's own, finds both pointers null already.
    menus = nullptr;
    window.reset();
    pumpFor(20);
}

bool PlayerFixture::playClip(const std::string& clip, int timeoutMs)
{
    window->appendAndPlay(clipPath(clip));
    // A time above 0 shows that playback has moved on, which the playing state alone does not.
    return pumpUntil(
        [&]
        {
            return window->getVideoWindow()->isVisible() && window->getVlc()->isPlaying() &&
                   window->getVlc()->GetTime() > 0;
        },
        timeoutMs);
}
} // namespace moravio::test
