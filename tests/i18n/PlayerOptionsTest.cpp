// The "Player" level in a real window: the marks follow the window mode, the
// menu text size, hardware decoding and the next-episode card; a size relayouts the window; a
// language changes the labels of the levels built after it and the control
// bar's texts.
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "i18n/Languages.h"
#include "menu/AppProportionnalComponent.h"
#include "menus/OptionMenuSupport.h"
#include "menus/TextSettingEditor.h"

using moravio::test::pumpUntil;
using moravio::test::strings;

namespace
{
juce::String utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

class PlayerOptions : public moravio::test::OptionMenuFixture
{
protected:
    // The decoding option is reached through a VLCWrapper of its own, before a test opens its
    // window, and kept because the tests change it.
    void SetUp() override { m_hardware = VLCWrapper().getConfigOptionBool("ffmpeg-hw"); }
    void TearDown() override
    {
        // The base teardown goes first, so nothing it does can overwrite the values put back
        // below.
        OptionMenuFixture::TearDown();
        VLCWrapper().setConfigOptionBool("ffmpeg-hw", m_hardware);
        // The languages and the item height are shared by the whole process and not owned by the
        // window, so a French label or a size of 150% would otherwise reach the next test.
        Languages::getInstance()->clear();
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }

    int rowHeight() { return menu().levelList().getListBox().getRowHeight(); }

private:
    bool m_hardware = false;
};
} // namespace

TEST_F(PlayerOptions, MarksFollowTheWindowModeHardwareDecodingAndTheNextEpisodeCard)
{
    writeWindowedSettings();
    open();
    // Set before the "Player" level is built, so the first marks do not depend on what the machine
    // had stored.
    window->getVlc()->setConfigOptionBool("ffmpeg-hw", true);
    choose("Player");
    EXPECT_EQ(level(),
              strings({"FullScreen", "Windowed", "Language", "Menu font size", "Hardware",
                       "No hardware", "Mark as watched", "Mark as new", "Next episode card",
                       "No next episode card", "Poster service key..."}));
    // The level mixes three pairs of alternatives with plain entries: one row of each pair is
    // marked, and Language, Menu font size and the actions have no mark.
    EXPECT_EQ(marked(), strings({"Windowed", "Hardware", "Next episode card"}));
    EXPECT_FALSE(window->isBrowsingFiles());

    choose("FullScreen");
    EXPECT_TRUE(window->isFullScreen());
    // The default passed here is the opposite of the expected value, as in the other stored
    // switches below, so a key that was not written fails the check.
    EXPECT_TRUE(settings().getBoolValue("SETTINGS_FULLSCREEN", false));
    EXPECT_EQ(marked(), strings({"FullScreen", "Hardware", "Next episode card"}));
    // Again: still full screen, still stored.
    choose("FullScreen");
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(marked(), strings({"FullScreen", "Hardware", "Next episode card"}));

    choose("No hardware");
    // A choice has to reach two places: the running player's option here and the settings file in
    // the next check.
    EXPECT_FALSE(window->getVlc()->getConfigOptionBool("ffmpeg-hw"));
    EXPECT_FALSE(settings().getBoolValue("ffmpeg-hw", true));
    EXPECT_EQ(marked(), strings({"FullScreen", "No hardware", "Next episode card"}));

    choose("Windowed");
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(settings().getBoolValue("SETTINGS_FULLSCREEN", true));
    choose("Hardware");
    EXPECT_TRUE(window->getVlc()->getConfigOptionBool("ffmpeg-hw"));
    EXPECT_TRUE(settings().getBoolValue("ffmpeg-hw", false));
    EXPECT_EQ(marked(), strings({"Windowed", "Hardware", "Next episode card"}));

    // The next-episode card, off and on again, stored.
    choose("No next episode card");
    EXPECT_FALSE(settings().getBoolValue("SETTINGS_NEXT_EPISODE_CARD", true));
    EXPECT_EQ(marked(), strings({"Windowed", "Hardware", "No next episode card"}));
    choose("Next episode card");
    EXPECT_TRUE(settings().getBoolValue("SETTINGS_NEXT_EPISODE_CARD", false));
    EXPECT_EQ(marked(), strings({"Windowed", "Hardware", "Next episode card"}));
}

TEST_F(PlayerOptions, ASizeRelayoutsTheWindowAndASavedOddSizeMarksNothing)
{
    // The settings are written before open(), so the window starts with this size. 90 is not one
    // of the sizes offered, hence no mark further down.
    writeWindowedSettings("<VALUE name=\"SETTINGS_FONT_SIZE\" val=\"90\"/>");
    open();
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    EXPECT_EQ(AppProportionnalComponent::getItemHeightPercentageRelativeToScreen(), 90);
    const int height = window->getHeight();
    // A row is 3.5% of the window height at 100%, scaled by the chosen size and cut to whole
    // pixels. In a window 720 high, 90% gives 22.68, so 22, and 150% gives 37.8, so 37.
    const auto rowAt = [&](int percent) { return (int)((float)(percent * height) * 3.5f / 1e4f); };

    choose("Player");
    choose("Menu font size");
    EXPECT_EQ(level(), strings({"50%", "75%", "100%", "125%", "150%", "175%"}));
    EXPECT_TRUE(marked().isEmpty());
    // The new row height arrives through the message loop, so the test pumps messages until it
    // matches instead of reading it at once.
    ASSERT_TRUE(pumpUntil([&] { return rowHeight() == rowAt(90); }, 5000)) << rowHeight();

    choose("150%");
    EXPECT_EQ(marked(), strings({"150%"}));
    EXPECT_EQ(settings().getIntValue("SETTINGS_FONT_SIZE"), 150);
    EXPECT_TRUE(pumpUntil([&] { return rowHeight() == rowAt(150); }, 5000)) << rowHeight();
    // The control bar is three rows high, counted in rows already cut to whole pixels: with a row
    // of 37 that is 111, not the 113 of 3 x 37.8.
    EXPECT_EQ(window->getControlComponent()->getHeight(), 3 * rowAt(150));
}

TEST_F(PlayerOptions, AChosenLanguageTranslatesLevelsBuiltAfterItAndTheControlBar)
{
    writeWindowedSettings();
    open();
    auto& bar = *window->getControlComponent();
    choose("Player");
    choose("Language");
    EXPECT_EQ(level(), strings({"English", "France"}));
    EXPECT_EQ(marked(), strings({"English"}));

    choose("France");
    EXPECT_EQ(marked(), strings({"France"}));
    EXPECT_EQ(settings().getValue("SETTINGS_LANG"), "France");
    // Again: nothing changes but the choice is stored again.
    settings().removeValue("SETTINGS_LANG");
    // With the stored value removed, finding it again shows that choosing the current language
    // still writes the setting.
    choose("France");
    EXPECT_EQ(marked(), strings({"France"}));
    EXPECT_EQ(settings().getValue("SETTINGS_LANG"), "France");
    // The control bar changes its texts as soon as the language is chosen, without being built
    // again.
    EXPECT_EQ(bar.menuButton().getTooltip(), "Menu rapide");
    EXPECT_EQ(bar.secondaryPanel().slider().getLabelText(), "Volume audio: 100%");
    // The path was built before: it keeps its labels until built again.
    EXPECT_EQ(path(), strings({"Menu", "Player", "Language"}));

    // The entry is still found by its English label, because the path kept it. Going back to it
    // builds the level anew, now in French.
    chooseRecent("Player");
    EXPECT_EQ(level(), strings({utf8("Plein \xc3\xa9"
                                     "cran"),
                                utf8("Fen\xc3\xaatr\xc3\xa9"), "Langue", "Taille du texte (menu)",
                                utf8("Acc\xc3\xa9l\xc3\xa9ration Mat\xc3\xa9rielle"),
                                utf8("Sans acc\xc3\xa9l\xc3\xa9ration mat\xc3\xa9rielle"),
                                "Marquer comme vu", "Marquer comme nouveau",
                                utf8("Carte de l'\xc3\xa9pisode suivant"),
                                utf8("Pas de carte de l'\xc3\xa9pisode suivant"),
                                utf8("Cl\xc3\xa9 du service d'affiches...")}));
    chooseRecent("Menu");
    EXPECT_EQ(level(), strings({"Ouvrir", "En cours de lecture", "Sous-titres",
                                utf8("Vid\xc3\xa9o"), "Son", "Lecteur", "Quitter"}));

    // From here on rows are picked by their French labels. The language names themselves are not
    // translated, so "English" is found as it is.
    choose("Lecteur");
    choose("Langue");
    choose("English");
    EXPECT_EQ(settings().getValue("SETTINGS_LANG"), "English");
    EXPECT_EQ(bar.menuButton().getTooltip(), "Quick menu");
    EXPECT_EQ(bar.secondaryPanel().slider().getLabelText(), "Audio Volume: 100%");
}

TEST_F(PlayerOptions, TheSavedLanguageIsAppliedAtStartAndEnglishOverridesTheRegion)
{
    // As a French region would have chosen it when the languages were made.
    Languages::getInstance()->setCurrentLanguage("France");
    writeWindowedSettings();
    open();
    // No language is stored, so opening the window leaves the one already current in place.
    EXPECT_EQ(level()[0], "Ouvrir");
    close();

    // Made French again, so that the saved English has something to override.
    Languages::getInstance()->setCurrentLanguage("France");
    writeWindowedSettings("<VALUE name=\"SETTINGS_LANG\" val=\"English\"/>");
    open();
    EXPECT_EQ(level()[0], "Open");
    close();

    // English is current from the run before, so the French label below can only come from the
    // saved setting.
    writeWindowedSettings("<VALUE name=\"SETTINGS_LANG\" val=\"France\"/>");
    open();
    EXPECT_EQ(level()[0], "Ouvrir");
    EXPECT_EQ(window->getControlComponent()->resetButton().getTooltip(),
              utf8("R\xc3\xa9initialiser"));
}

namespace
{
// Searches depth first: the component itself, then each child's whole subtree, and returns the
// first editor found or nullptr. The component passed in must not be null.
TextSettingEditor* findEditor(juce::Component* component)
{
    if (auto* editor = dynamic_cast<TextSettingEditor*>(component))
        return editor;
    for (auto* child : component->getChildren())
        if (auto* editor = findEditor(child))
            return editor;
    return nullptr;
}
} // namespace

// The key is typed on screen: shown as dots, stored on Return only, never
// shown again when the editor opens anew.
TEST_F(PlayerOptions, ThePosterKeyIsTypedOnScreenAndNeverShown)
{
    writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_SERVICE_KEY\" val=\"old\"/>");
    open();
    choose("Player");
    // Opens the key editor, checks that it starts empty and masked, puts in the text, sends the
    // closing key and waits until the editor is gone.
    auto typeInto = [&](const juce::String& text, const juce::KeyPress& key)
    {
        menu().levelList().getListBox().deselectAllRows(); // chosen again
        choose("Poster service key...");
        TextSettingEditor* editor = nullptr;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                // Cleared on each try, so that a pointer from an earlier pass is not used after
                // its editor has gone.
                editor = nullptr;
                // The editor is looked for under every top-level component of the desktop, so the
                // search does not depend on which window holds it.
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (auto* found = findEditor(juce::Desktop::getInstance().getComponent(i)))
                        editor = found;
                // Being there is not enough: the text field must also have taken the keyboard
                // focus before the test goes on.
                return editor != nullptr && editor->editor().hasKeyboardFocus(false);
            },
            3000));
        // A failed EXPECT does not stop the function, so this return prevents the use of a null
        // editor.
        if (editor == nullptr)
            return;
        // A key is already stored at this point, "old" or "new key", and none of it may be put in
        // the field.
        EXPECT_TRUE(editor->text().isEmpty());
        EXPECT_NE(editor->editor().getPasswordCharacter(), 0);
        editor->editor().setText(text);
        editor->editor().keyPressed(key);
        // Waits for the editor to go, so that the next call cannot find this one and take it for
        // its own.
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (findEditor(juce::Desktop::getInstance().getComponent(i)) != nullptr)
                        return false;
                return true;
            },
            3000));
    };
    typeInto(" new key ", juce::KeyPress(juce::KeyPress::returnKey));
    // The spaces typed around the key are trimmed before it is stored.
    EXPECT_EQ(settings().getValue("SETTINGS_POSTER_SERVICE_KEY"), "new key");
    typeInto("dropped", juce::KeyPress(juce::KeyPress::escapeKey));
    // Escape drops the typed text and leaves the key stored before.
    EXPECT_EQ(settings().getValue("SETTINGS_POSTER_SERVICE_KEY"), "new key");
}
