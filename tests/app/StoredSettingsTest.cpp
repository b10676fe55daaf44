// Every stored setting the player reads at start, written to "settings.xml"
// in the working folder before the real window opens, and judged by what the
// user gets: the window's mode, the menu's rows, the labels, the picture,
// and what the engine plays the first clip with.
#include "app/Settings.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "controls/SecondaryControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "i18n/FrenchTranslation.h"
#include "i18n/Languages.h"
#include "menu/AppProportionnalComponent.h"
#include "menu/MenuComponent.h"
#include "menus/PlayerMenus.h"
#include "support/LocalHttpServer.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

namespace settings = moravio::settings;
using moravio::test::clipPath;
using moravio::test::pumpUntil;

namespace
{
// Engine options are process-wide: each case starts from the options as the
// test found them, and the test puts them back at its end.
class StoredSettings : public moravio::test::PlayerFixture
{
public:
    using PlayerFixture::cwd;
    using PlayerFixture::menus;
    using PlayerFixture::playClip;
    using PlayerFixture::window;

    VLCWrapper& vlc() { return *window->getVlc(); }
    MenuComponent& menu() { return dynamic_cast<MenuComponent&>(*window->getMenu()); }
    int rowHeight() { return menu().levelList().getListBox().getRowHeight(); }
    juce::Rectangle<int> displayArea() const
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    }
    // The controls stay up, or go at once: the clock stands before the last
    // activity, or far after it.
    void keepControls(bool shown)
    {
        window->overlay().setClock(
            [shown] { return shown ? (int64_t)0 : std::numeric_limits<int64_t>::max() / 4; });
    }
    // Polls the screen until at least `atLeast` of an area of the window
    // (window coordinates) passes the test; a failure tells the share seen.
    ::testing::AssertionResult pictureShows(juce::Rectangle<int> area, bool (*test)(juce::Colour),
                                            double atLeast)
    {
        double seen = 0;
        if (screenWhere(area, test, atLeast, seen).isValid())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a share of " << seen << " in " << area.toString();
    }
    // The first screen on which it does (a null image if none does within
    // 15 s); `seen` is the last share seen.
    juce::Image screenWhere(juce::Rectangle<int> area, bool (*test)(juce::Colour), double atLeast,
                            double& seen)
    {
        const juce::File file = cwd.folder().getChildFile("screen.png");
        juce::Image screen;
        if (pumpUntil(
                [&]
                {
                    screen = moravio::test::screenshotTo(file);
                    seen =
                        screen.isValid()
                            ? moravio::test::share(screen, area + window->getScreenPosition(), test)
                            : 0.;
                    return seen >= atLeast;
                },
                15000))
            return screen;
        return {};
    }

    // Normal sizes, measured on a window started with nothing stored.
    int normalRowHeight = 0;
    int normalBarHeight = 0;

protected:
    void SetUp() override
    {
        // Away from the windows to come: at rest over one, the pointer
        // would hold the bar that the picture checks need gone.
        ASSERT_TRUE(moravio::test::pointer::place({0, 0}));
        VLCWrapper engine;
        for (const settings::EngineOption& option : engineOptions())
            m_options.emplace_back(option, engine.getConfigOptionString(option.name),
                                   engine.getConfigOptionInt(option.name));
        m_audioFilter = engine.getConfigOptionString("audio-filter");
    }
    void TearDown() override
    {
        close();
        restoreOptions();
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }

    void restoreOptions()
    {
        VLCWrapper engine;
        for (const auto& kept : m_options)
        {
            if (kept.option.type == settings::Type::Text)
                engine.setConfigOptionString(kept.option.name, kept.text);
            else
                engine.setConfigOptionInt(kept.option.name, kept.number);
        }
        engine.setConfigOptionString("audio-filter", m_audioFilter);
    }

    static std::vector<settings::EngineOption> engineOptions()
    {
        std::vector<settings::EngineOption> options(std::begin(settings::startupOptions),
                                                    std::end(settings::startupOptions));
        options.insert(options.end(), std::begin(settings::otherStoredOptions),
                       std::end(settings::otherStoredOptions));
        return options;
    }

private:
    struct KeptOption
    {
        KeptOption(settings::EngineOption o, std::string t, int n)
            : option(o), text(std::move(t)), number(n)
        {
        }
        settings::EngineOption option;
        std::string text;
        int number;
    };
    std::vector<KeptOption> m_options;
    std::string m_audioFilter;
};

bool isRed(juce::Colour c)
{
    return c.getRed() > 170 && c.getGreen() < 90 && c.getBlue() < 90;
}

bool isGreen(juce::Colour c)
{
    return c.getGreen() > 170 && c.getRed() < 90 && c.getBlue() < 90;
}

bool isMidGrey(juce::Colour c)
{
    return c.getRed() > 80 && c.getRed() < 176 && c.getGreen() > 80 && c.getGreen() < 176 &&
           c.getBlue() > 80 && c.getBlue() < 176;
}

struct StartCase
{
    const char* name;
    // The VALUE elements of "settings.xml"; the window is windowed unless
    // they say otherwise.
    juce::String stored;
    std::function<void(StoredSettings& t)> check;
};

// The names of the keys in VALUE elements, in lower case.
std::set<juce::String> keysIn(const juce::String& valueElements)
{
    std::set<juce::String> keys;
    if (auto xml = juce::parseXML("<PROPERTIES>" + valueElements + "</PROPERTIES>"))
        for (auto* e : xml->getChildWithTagNameIterator("VALUE"))
            keys.insert(e->getStringAttribute("name").toLowerCase());
    return keys;
}

juce::String value(const char* key, const juce::String& text)
{
    return "<VALUE name=\"" + juce::String(key) + "\" val=\"" + text + "\"/>";
}
} // namespace

TEST(SettingsKeys, EveryKeyIsDeclaredOnceWhateverItsCase)
{
    std::set<juce::String> seen;
    for (const settings::KeyInfo& key : settings::allKeys())
        EXPECT_TRUE(seen.insert(juce::String(key.name).toLowerCase()).second) << key.name;
    EXPECT_EQ(seen.count("settings_font_size"), 1u);
    EXPECT_EQ(seen.count("equalizer-preset"), 1u);
}

// What a hand-edited or foreign file may hold for a number: a text that is
// no number reads as the key's default, a number outside the control's
// range as its nearest end.
TEST(SettingsKeys, ANumberKeyReadsItsDefaultForATextThatIsNoNumber)
{
    const struct
    {
        const char* stored; // null: absent
        double volume;      // 1 to 200, 100 by default
        int fontSize;       // 50 to 175, 100 by default
    } cases[] = {
        {nullptr, 100., 100}, {"", 100., 100},    {"abc", 100., 100}, {"12abc", 100., 100},
        {"nan", 100., 100},   {"inf", 100., 100}, {" 60 ", 60., 60},  {"+60", 60., 60},
        {"75.6", 75.6, 76},   {"1e9", 200., 175}, {"-5", 1., 50},     {"0", 1., 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        juce::PropertySet stored(true);
        if (c.stored != nullptr)
        {
            stored.setValue(settings::volume.name, c.stored);
            stored.setValue(settings::fontSize.name, c.stored);
        }
        EXPECT_EQ(settings::get(stored, settings::volume), c.volume);
        EXPECT_EQ(settings::get(stored, settings::fontSize), c.fontSize);
    }
}

TEST_F(StoredSettings, EachReachesTheWindowOrTheEngineAtStart)
{
    writeWindowedSettings();
    open();
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    normalRowHeight = rowHeight();
    normalBarHeight = window->getControlComponent()->getHeight();
    close();
    ASSERT_GT(normalRowHeight, 0);

    // A folder with one film for the front page, and a subtitle that lasts.
    const juce::File films = cwd.folder().getChildFile("Films");
    ASSERT_TRUE(films.createDirectory());
    ASSERT_TRUE(juce::File(clipPath("tone.mkv")).copyFileTo(films.getChildFile("tone.mkv")));
    const juce::File subtitle = cwd.folder().getChildFile("text.srt");
    ASSERT_TRUE(subtitle.replaceWithText("1\n00:00:00,000 --> 00:10:00,000\nMMMMMMMM\n\n"));
    moravio::test::LocalHttpServer posters; // 404 for every poster

    const StartCase cases[] = {
        {"full screen", value("SETTINGS_FULLSCREEN", "1"),
         [](StoredSettings& t)
         {
             EXPECT_TRUE(
                 pumpUntil([&] { return t.window->getScreenBounds() == t.displayArea(); }, 10000))
                 << t.window->getScreenBounds().toString();
             EXPECT_TRUE(t.window->isFullScreen());
         }},
        {"windowed", value("SETTINGS_FULLSCREEN", "0"),
         [](StoredSettings& t)
         {
             EXPECT_EQ(t.window->getScreenBounds().getWidth(), 800);
             EXPECT_EQ(t.window->getScreenBounds().getHeight(), 600);
             EXPECT_FALSE(t.window->isFullScreen());
         }},
        {"menu size", value("SETTINGS_FONT_SIZE", "150"),
         [](StoredSettings& t)
         {
             // The shown menu's rows and the bar (three rows) grow by half.
             t.window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
             EXPECT_NEAR(t.rowHeight(), t.normalRowHeight * 1.5, 1.5);
             EXPECT_NEAR(t.window->getControlComponent()->getHeight(), t.normalBarHeight * 1.5, 3.);
         }},
        {"language", value("SETTINGS_LANG", "France"),
         [](StoredSettings& t)
         {
             EXPECT_EQ(t.menu().levelList().getNames()[0], "Ouvrir");
             EXPECT_EQ(t.window->getControlComponent()->secondaryPanel().slider().getLabelText(),
                       "Volume audio: 100%");
         }},
        {"volume, its key in lower case", value("settings_volume", "40"),
         [](StoredSettings& t)
         {
             EXPECT_EQ(t.window->getControlComponent()->secondaryPanel().slider().getValue(), 40.);
             ASSERT_TRUE(t.playClip("tone.mkv"));
             EXPECT_TRUE(pumpUntil([&] { return t.vlc().getVolume() == 40.; }, 5000))
                 << t.vlc().getVolume();
         }},
        {"crop", value("SETTINGS_CROP", "16:9"),
         [](StoredSettings& t)
         {
             // The 4:3 picture filled the 800 x 600 window; cut to 16:9 it
             // leaves black bands above and below.
             t.keepControls(false);
             ASSERT_TRUE(t.playClip("white.mkv"));
             EXPECT_TRUE(t.pictureShows({100, 200, 600, 200}, moravio::test::isBright, 0.9));
             EXPECT_TRUE(t.pictureShows({0, 10, 800, 50}, moravio::test::isDark, 0.9));
             EXPECT_EQ(t.vlc().getCrop(), "16:9");
         }},
        {"audio output",
         value("SETTINGS_AUDIO_OUTPUT", "alsa") + value("SETTINGS_AUDIO_DEVICE", "null"),
         [](StoredSettings& t)
         {
             ASSERT_TRUE(t.playClip("tone.mkv"));
             EXPECT_EQ(liveOutputDevice(t.vlc().player()), "null");
         }},
        {"subtitles lifted above the bar", value("SETTINGS_AUTO_SUBTITLES_HEIGHT", "1"),
         [](StoredSettings& t)
         {
             t.keepControls(true);
             ASSERT_TRUE(t.playClip("tone.mkv"));
             EXPECT_TRUE(pumpUntil(
                 [&] {
                     return t.vlc().getVoutOptionInt("sub-margin") ==
                            t.window->getControlComponent()->getHeight();
                 },
                 5000));
         }},
        {"subtitles at their own margin",
         value("SETTINGS_AUTO_SUBTITLES_HEIGHT", "0") + value("sub-margin", "30"),
         [](StoredSettings& t)
         {
             EXPECT_FALSE(t.menus->context().autoSubtitlesHeight());
             t.keepControls(true);
             ASSERT_TRUE(t.playClip("tone.mkv"));
             moravio::test::pumpFor(300); // time notifications, which lay the bar out
             EXPECT_EQ(t.vlc().getVoutOptionInt("sub-margin"), 30);
         }},
        {"subtitle look",
         value("freetype-color", juce::String(0xFF0000)) + value("freetype-rel-fontsize", "6") +
             value("freetype-outline-thickness", "0"),
         [&subtitle](StoredSettings& t)
         {
             // Red, large letters over the white picture.
             EXPECT_EQ(t.vlc().getConfigOptionInt("freetype-rel-fontsize"), 6);
             EXPECT_EQ(t.vlc().getConfigOptionInt("freetype-outline-thickness"), 0);
             t.keepControls(false);
             ASSERT_TRUE(t.playClip("white.mkv"));
             ASSERT_TRUE(t.vlc().loadSubtitle(subtitle.getFullPathName().toRawUTF8()));
             EXPECT_TRUE(t.pictureShows({0, 0, 800, 600}, isRed, 0.01));
         }},
        {"subtitle outline and shadow opacity",
         value("freetype-outline-opacity", "0") + value("freetype-shadow-opacity", "255") +
             value("freetype-outline-color", juce::String(0x00FF00)) +
             value("freetype-outline-thickness", "6") +
             value("freetype-shadow-color", juce::String(0xFF0000)) +
             value("freetype-rel-fontsize", "6"),
         [&subtitle](StoredSettings& t)
         {
             EXPECT_EQ(t.vlc().getConfigOptionInt("freetype-outline-opacity"), 0);
             EXPECT_EQ(t.vlc().getConfigOptionInt("freetype-shadow-opacity"), 255);
             // White letters over the white picture: once they show, only
             // their shadow does, red (the engine's own half-opaque shadow
             // would be pink), and not their thick green outline.
             t.keepControls(false);
             ASSERT_TRUE(t.playClip("white.mkv"));
             ASSERT_TRUE(t.vlc().loadSubtitle(subtitle.getFullPathName().toRawUTF8()));
             const juce::Rectangle<int> picture{0, 0, 800, 600};
             double seen = 0;
             const juce::Image screen =
                 t.screenWhere(picture, moravio::test::isSaturated, 0.01, seen);
             ASSERT_TRUE(screen.isValid()) << "no subtitle showed: a share of " << seen;
             const juce::Rectangle<int> onScreen = picture + t.window->getScreenPosition();
             EXPECT_GT(moravio::test::share(screen, onScreen, isRed), 0.01);
             EXPECT_LT(moravio::test::share(screen, onScreen, isGreen), 0.0002);
         }},
        {"deinterlace", value("deinterlace", "1") + value("deinterlace-mode", "blend"),
         [](StoredSettings& t)
         {
             // Lines blended in pairs: the picture of alternate white and
             // black lines shows an even grey.
             EXPECT_EQ(t.vlc().getConfigOptionString("deinterlace-mode"), "blend");
             t.keepControls(false);
             ASSERT_TRUE(t.playClip("stripes.mkv"));
             EXPECT_EQ(t.vlc().getVoutOptionInt("deinterlace"), 1);
             EXPECT_TRUE(t.pictureShows({100, 100, 600, 400}, isMidGrey, 0.9));
         }},
        {"engine options",
         value("ffmpeg-hw", "0") + value("freetype-opacity", "200") +
             value("freetype-background-opacity", "1") +
             value("freetype-background-color", juce::String(0x0000FF)) +
             value("freetype-outline-color", juce::String(0x00FF00)) +
             value("freetype-shadow-color", juce::String(0x808080)) + value("postproc-q", "3") +
             value("equalizer-preset", "rock"),
         [](StoredSettings& t)
         {
             VLCWrapper& vlc = t.vlc();
             EXPECT_FALSE(vlc.getConfigOptionBool("ffmpeg-hw"));
             EXPECT_EQ(vlc.getConfigOptionInt("freetype-opacity"), 200);
             EXPECT_EQ(vlc.getConfigOptionInt("freetype-background-opacity"), 1);
             EXPECT_EQ(vlc.getConfigOptionInt("freetype-background-color"), 0x0000FF);
             EXPECT_EQ(vlc.getConfigOptionInt("freetype-outline-color"), 0x00FF00);
             EXPECT_EQ(vlc.getConfigOptionInt("freetype-shadow-color"), 0x808080);
             EXPECT_EQ(vlc.getConfigOptionInt("postproc-q"), 3);
             // The first clip's sound goes through the equalizer.
             ASSERT_TRUE(t.playClip("tone.mkv"));
             EXPECT_TRUE(pumpUntil(
                 [&] { return vlc.getAoutFilterOptionString("equalizer-preset") == "rock"; }, 5000))
                 << vlc.getAoutFilterOptionString("equalizer-preset");
             EXPECT_EQ(vlc.getConfigOptionString("audio-filter"), "equalizer");
         }},
        {"front page and its poster service",
         value("SETTINGS_POSTER_BROWSER_ROOT_PATH", films.getFullPathName()) +
             value("SETTINGS_POSTER_SERVICE_ENDPOINT", posters.base()) +
             value("SETTINGS_POSTER_SERVICE_KEY", "k123") +
             value("SETTINGS_FRONTPAGE_PICTURE_MEMORY_MB", "8"),
         [&](StoredSettings& t)
         {
             EXPECT_EQ(t.window->frontPage().page().getCatalog().decodedBudget(), size_t(8) << 20);
             // The front page lists the folder, and looks its film up on the
             // stored service with the stored key.
             EXPECT_EQ(t.window->frontPage().page().getCurrentFolder(),
                       films.getFullPathName().toStdString());
             EXPECT_EQ(t.window->frontPage().page().getMediaAtScreenIndex(0),
                       films.getChildFile("tone.mkv").getFullPathName().toStdString());
             EXPECT_TRUE(pumpUntil([&] { return !posters.requests().isEmpty(); }, 20000));
             EXPECT_EQ(posters.requests()[0], "/?i=&t=tone&apikey=k123")
                 << posters.requests().joinIntoString(" ");
         }},
    };

    // Every key the player reads at start has a case; the others are read
    // where they are used (the file browser, each subtitle request, each
    // item's end).
    std::set<juce::String> covered{
        juce::String(settings::lastOpenPath.name).toLowerCase(),
        juce::String(settings::nextEpisodeCard.name).toLowerCase(),
        juce::String(settings::subtitleSearchEndpoint.name).toLowerCase(),
        juce::String(settings::subtitleSearchApiKey.name).toLowerCase(),
        juce::String(settings::openSubtitlesDownloadHost.name).toLowerCase(),
        juce::String(settings::podnapisiSite.name).toLowerCase(),
        juce::String(settings::subsceneSite.name).toLowerCase(),
        juce::String(settings::openSubtitlesName.name).toLowerCase(),
        juce::String(settings::podnapisiName.name).toLowerCase(),
        juce::String(settings::subsceneName.name).toLowerCase(),
        juce::String(settings::undertexterName.name).toLowerCase(),
        juce::String(settings::openSubtitlesRestEndpoint.name).toLowerCase(),
        juce::String(settings::openSubtitlesRestApiKey.name).toLowerCase(),
        juce::String(settings::openSubtitlesRestUser.name).toLowerCase(),
        juce::String(settings::openSubtitlesRestPassword.name).toLowerCase(),
        juce::String(settings::subtitleLanguages.name).toLowerCase()};
    for (const StartCase& c : cases)
        for (const juce::String& key : keysIn(c.stored))
            covered.insert(key);
    for (const settings::KeyInfo& key : settings::allKeys())
        EXPECT_EQ(covered.count(juce::String(key.name).toLowerCase()), 1u)
            << key.name << " is read at start but no case stores it";

    // The languages are listed once per process, in the folder it was in
    // then, which an earlier test may have removed with the built-in French
    // in it: the French file is put back there for this test.
    const juce::File french(Languages::getInstance()->getPath("France"));
    const juce::File languages = french.getParentDirectory();
    const bool languagesWereGone = !languages.isDirectory();
    if (!french.existsAsFile())
    {
        ASSERT_TRUE(languages.createDirectory());
        ASSERT_TRUE(french.replaceWithText(juce::String::fromUTF8(frenchTranslation)));
    }

    for (const StartCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool setsMode = keysIn(c.stored).count("settings_fullscreen") != 0;
        if (setsMode)
            writeSettings(c.stored);
        else
            writeWindowedSettings(c.stored);
        open();
        c.check(*this);
        close();
        restoreOptions();
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }
    if (languagesWereGone)
        languages.deleteRecursively();
}
