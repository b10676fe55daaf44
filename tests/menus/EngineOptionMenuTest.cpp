/*
 * Opens option editors in a player window and checks where a chosen value ends up: in the engine,
 * the stored settings or the video output. An editor lives in a JUCE call-out box, which the
 * fixture finds among the window's children and dismisses; the value is applied when the box
 * deletes its content. That deletion goes through the message loop, so the loop is pumped before
 * the result is checked.
 */
#include "OptionMenuSupport.h"
#include "controls/SliderWithInnerLabel.h"
#include "menu/MenuItem.h"
#include "menus/EngineOptionMenus.h"
#include "menus/PlayerMenus.h"

namespace
{
class EngineOptionMenu : public moravio::test::OptionMenuFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
        window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    }

    juce::CallOutBox* openBox()
    {
        // A dismissed box can stay among the children, hidden, until JUCE deletes it; the
        // visibility test skips it.
        for (auto* child : window->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*>(child); box && box->isVisible())
                return box;
        return nullptr;
    }
    // The editor inside the open call-out box (inside its content holder).
    template <typename Editor> Editor* openEditor()
    {
        auto* box = openBox();
        if (box == nullptr || box->getNumChildComponents() == 0)
            return nullptr;
        auto* holder = box->getChildComponent(0);
        // A missing box, an empty holder and an editor of another type all give null, so tests
        // assert on the pointer before using it.
        return holder->getNumChildComponents() == 0
                   ? nullptr
                   : dynamic_cast<Editor*>(holder->getChildComponent(0));
    }
    // Dismisses the box as a click outside it would, and waits until it has
    // deleted its content, which applies the value.
    void dismiss()
    {
        auto* box = openBox();
        ASSERT_NE(box, nullptr);
        // The call only posts a message, so the loop has to run. The modal count can reach 0
        // before the content is deleted; the extra 50 ms let that deletion, and with it the
        // applied value, happen.
        box->dismiss();
        ASSERT_TRUE(moravio::test::pumpUntil(
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
            3000));
        moravio::test::pumpFor(50);
    }

    MenuItem item;
};
} // namespace

TEST_F(EngineOptionMenu, ColourEditorStoresPureRedWithoutAlpha)
{
    keepInt("freetype-color");
    window->getVlc()->setConfigOptionInt("freetype-color", 0x00ff00);
    menus->engineOptions().onVLCOptionColor(item, "freetype-color");
    auto* selector = openEditor<juce::ColourSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getCurrentColour(), juce::Colour(0xff00ff00));
    EXPECT_EQ(selector->getBounds().getWidth(), window->getWidth() / 2);
    EXPECT_EQ(selector->getBounds().getHeight(), window->getHeight() / 2);

    selector->setCurrentColour(juce::Colours::red);
    dismiss();
    // 16711680 is 0xff0000: red is 0xffff0000 as a juce::Colour, and the alpha byte is dropped
    // before the value is applied and stored.
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-color"), 16711680);
    EXPECT_EQ(window->getSettings().getIntValue("freetype-color"), 16711680);
    EXPECT_TRUE(window->getMenu()->asComponent()->isVisible());
}

TEST_F(EngineOptionMenu, RangeEditorOpensAtTheValueInForceAndKeepsItWhenClosed)
{
    keepInt("freetype-opacity");
    window->getVlc()->setConfigOptionInt("freetype-opacity", 100);
    menus->engineOptions().onVLCOptionIntRangeMenu(item, "freetype-opacity", "Opacity: %.0f", 0, 255, 255);
    auto* slider = openEditor<SliderWithInnerLabel>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getName(), "freetype-opacity");
    EXPECT_EQ(slider->getValue(), 100.);
    EXPECT_EQ(slider->getMaximum(), 255.);
    EXPECT_EQ(slider->getLabelText(), "Opacity: 100");
    EXPECT_EQ(slider->getWidth(), window->getWidth() / 2);
    EXPECT_EQ(slider->getHeight(), (int)window->getMenu()->getItemHeight());
    dismiss();
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-opacity"), 100);
    EXPECT_EQ(window->getSettings().getIntValue("freetype-opacity"), 100);

    // A moved slider is applied when the box closes, truncated to an int.
    menus->engineOptions().onVLCOptionIntRangeMenu(item, "freetype-opacity", "Opacity: %.0f", 0, 255, 255);
    // Dismissing the first box deleted its slider, so the pointer has to be fetched again.
    slider = openEditor<SliderWithInnerLabel>();
    ASSERT_NE(slider, nullptr);
    slider->setValue(200.);
    // Moving the slider alone changes nothing: 100 stays in force until the box closes.
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-opacity"), 100);
    dismiss();
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-opacity"), 200);

    menus->engineOptions().applyRangeOptionValue("freetype-opacity", 127.9);
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-opacity"), 127);
    EXPECT_EQ(window->getSettings().getIntValue("freetype-opacity"), 127);
}

TEST_F(EngineOptionMenu, EditorStillOpenWhenTheWindowGoesAppliesNothing)
{
    keepInt("freetype-opacity");
    window->getVlc()->setConfigOptionInt("freetype-opacity", 100);
    menus->engineOptions().onVLCOptionIntRangeMenu(item, "freetype-opacity", "Opacity: %.0f", 0, 255, 255);
    auto* slider = openEditor<SliderWithInnerLabel>();
    ASSERT_NE(slider, nullptr);
    slider->setValue(30.);
    close();
    // The pumping gives the editor's late deletion its chance to apply 30; checking at once could
    // pass merely because the deletion was still pending.
    EXPECT_TRUE(moravio::test::pumpUntil(
        [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
        3000));
    moravio::test::pumpFor(50);
    // The value is read through a new wrapper, since the window's own can't be asked after
    // close().
    VLCWrapper vlc;
    EXPECT_EQ(vlc.getConfigOptionInt("freetype-opacity"), 100);
}

TEST_F(EngineOptionMenu, BooleanOptionIsAppliedAndStored)
{
    keepInt("ffmpeg-hw");
    for (bool value : {false, true})
    {
        menus->engineOptions().onSetVLCOption(item, "ffmpeg-hw", value);
        EXPECT_EQ(window->getVlc()->getConfigOptionBool("ffmpeg-hw"), value);
        // The fallback is the opposite of the expected value, so an entry missing from the
        // settings fails the check instead of matching by luck.
        EXPECT_EQ(window->getSettings().getBoolValue("ffmpeg-hw", !value), value);
    }
}

TEST_F(EngineOptionMenu, VideoOutputSliderValueIsTruncated)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    // The margin is set on the running video output, so the test first waits for a filled crop
    // list as the sign that there is one.
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return !window->getVlc()->getCropList().empty(); },
                                         5000)); // the output is up
    moravio::menus::setVoutOptionInt(window->getVlc(), "sub-margin", 127.9);
    EXPECT_EQ(window->getVlc()->getVoutOptionInt("sub-margin"), 127);
    moravio::menus::setVoutOptionInt(nullptr, "sub-margin", 3.); // no wrapper: nothing
}
