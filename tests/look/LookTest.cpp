/*
 * Checks the player's look and feel by drawing into off-screen images and reading back pixels, and
 * by comparing typeface pointers. The font tests share a fixture that makes one LnF the
 * process-wide default, so the typeface cache has to be emptied whenever that default changes. The
 * remaining tests use a local LnF or none at all and leave the default alone. Components are
 * painted directly into an image, so no window is opened.
 */
#include "assets/EmbeddedAssets.h"
#include "menu/DrawableMenuComponent.h"
#include "menu/LnF.h"
#include "menu/LoadFont.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The tests keep the pointer from one call and compare against that same pointer, because they
// check identity and not merely an equal name.
juce::Typeface::Ptr embeddedTypeface()
{
    return loadFont(WeblySleek_UI_SemilightData, (unsigned long long)WeblySleek_UI_SemilightSize);
}

// Canvas, colours, position and justification are fixed, so two results for the same text can
// differ only through the font passed in.
juce::Image renderText(const juce::Font& font, const juce::String& text)
{
    juce::Image image(juce::Image::RGB, 400, 60, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(text, 0, 0, 400, 60, juce::Justification::centredLeft);
    return image;
}

// The bounds come from the first image alone, so both images must have the same size, as two
// results of renderText do.
bool samePixels(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// The LnF with the embedded typeface, installed as the default look and feel
// for the duration of a test, the way the player window does it.
class InstalledLnF : public testing::Test
{
protected:
    // The typeface is in place before the LnF becomes the default, and the cache is cleared last
    // so that fonts resolved earlier are looked up again through it. If the assertion fails, the
    // test body is skipped but TearDown still runs.
    void SetUp() override
    {
        m_typeface = embeddedTypeface();
        ASSERT_NE(m_typeface, nullptr);
        m_lnf.setTypeface(m_typeface);
        juce::LookAndFeel::setDefaultLookAndFeel(&m_lnf);
        juce::Typeface::clearTypefaceCache();
    }

    // The default is reset here because m_lnf is destroyed with the fixture, right after this.
    // Clearing the cache keeps the embedded typeface from being handed to later tests.
    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Typeface::Ptr m_typeface;
    LnF m_lnf;
};
} // namespace

TEST_F(InstalledLnF, EveryFontResolvesToTheEmbeddedTypeface)
{
    // The list mixes a named family, bold and italic styles, the default font, the monospaced font
    // and a family that does not exist, because each must end at the same typeface object.
    const juce::Font fonts[] = {
        juce::Font("Times New Roman", 20.0f, juce::Font::plain),
        juce::Font("Times New Roman", 31.0f, juce::Font::bold | juce::Font::italic),
        juce::Font(18.0f),
        juce::Font(juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain),
        juce::Font("No Such Typeface", 16.0f, juce::Font::underlined),
    };
    for (const auto& font : fonts)
        EXPECT_EQ(font.getTypefacePtr().get(), m_typeface.get())
            << font.getTypefaceName() << " " << font.getTypefaceStyle();
}

TEST_F(InstalledLnF, TimesNewRomanTextIsDrawnWithTheEmbeddedGlyphs)
{
    const juce::String text(juce::CharPointer_UTF8("Moravio 1080p \xc3\xa9t\xc3\xa9"));
    // One font asks by name and goes through the look and feel, the other holds the typeface
    // directly. Both need the height of 32, or the pixels would differ for reasons other than the
    // glyphs.
    const auto asked = renderText(juce::Font("Times New Roman", 32.0f, juce::Font::plain), text);
    const auto embedded = renderText(juce::Font(m_typeface).withHeight(32.0f), text);
    EXPECT_TRUE(samePixels(asked, embedded));

    // Without the look and feel the same request gives other glyphs, so the
    // comparison above can tell them apart.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    // Without this the name could still be answered from the cache with the embedded typeface, and
    // the two images would match.
    juce::Typeface::clearTypefaceCache();
    const auto system = renderText(juce::Font("Times New Roman", 32.0f, juce::Font::plain), text);
    EXPECT_FALSE(samePixels(asked, system));
}

TEST(LnFTypeface, WithoutATypefaceFontsKeepTheirOwn)
{
    // This LnF is never installed as the default; its lookup is called directly, so no cache needs
    // clearing between the steps.
    LnF lnf;
    const juce::Font font("Times New Roman", 20.0f, juce::Font::plain);
    const auto own = lnf.getTypefaceForFont(font);
    ASSERT_NE(own, nullptr);

    const auto embedded = embeddedTypeface();
    lnf.setTypeface(embedded);
    EXPECT_EQ(lnf.getTypefaceForFont(font).get(), embedded.get());
    // A null typeface switches the substitution off again, so an LnF can go back to the fonts' own
    // typefaces.
    lnf.setTypeface(nullptr);
    EXPECT_NE(lnf.getTypefaceForFont(font).get(), embedded.get());
}

TEST(LnFSlider, LinearSlidersSitOnAGreyBand)
{
    LnF lnf;
    for (auto style : {juce::Slider::LinearHorizontal, juce::Slider::LinearVertical})
    {
        juce::Slider slider(style, juce::Slider::NoTextBox);
        slider.setLookAndFeel(&lnf);
        slider.setRange(0.0, 100.0);
        slider.setValue(30.0);
        const bool horizontal = style == juce::Slider::LinearHorizontal;
        slider.setBounds(0, 0, horizontal ? 240 : 40, horizontal ? 40 : 240);

        // The inner block ends the Graphics object before the image is read, so that all drawing
        // has reached the pixels.
        juce::Image image(juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        {
            juce::Graphics g(image);
            slider.paintEntireComponent(g, false);
        }
        // The band is the rectangle the slider hands to the look and feel.
        const auto band = lnf.getSliderLayout(slider).sliderBounds;
        ASSERT_FALSE(band.isEmpty());
        // Right and bottom edges are exclusive, so those corners are moved in by one: a band 240
        // wide starting at 0 has its last column at 239.
        for (auto corner : {band.getTopLeft(), band.getTopRight() - juce::Point<int>(1, 0),
                            band.getBottomLeft() - juce::Point<int>(0, 1),
                            band.getBottomRight() - juce::Point<int>(1, 1)})
            EXPECT_EQ(image.getPixelAt(corner.x, corner.y), juce::Colours::grey)
                << (horizontal ? "horizontal" : "vertical") << " at " << corner.x << ","
                << corner.y;

        // The standard slider is drawn over the band.
        int other = 0;
        for (int y = band.getY(); y < band.getBottom(); ++y)
            for (int x = band.getX(); x < band.getRight(); ++x)
                if (image.getPixelAt(x, y) != juce::Colours::grey)
                    ++other;
        // More than a fiftieth of the band must have another colour. A band of 240 by 40 has 9600
        // pixels, so over 192 of them must not be grey.
        EXPECT_GT(other, band.getWidth() * band.getHeight() / 50)
            << (horizontal ? "horizontal" : "vertical");
        // The slider lets go of the look and feel while both still exist; the slider ends with
        // this pass, the LnF with the test.
        slider.setLookAndFeel(nullptr);
    }
}

TEST(DrawableMenuItem, IsASquareOfTheIdealSizeShowingTheDrawableStretched)
{
    const auto stop = juce::Drawable::createFromImageData(stop_svg, (size_t)stop_svgSize);
    ASSERT_NE(stop, nullptr);
    DrawableMenuComponent item(stop.get(), 37);
    int width = 0, height = 0;
    item.getIdealSize(width, height);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 37);

    // In a wide item the square glyph (15 to 49 on its 64-unit canvas) is
    // stretched sideways: at x = 16 it is lit, where a proportional fit would
    // leave black.
    item.setSize(60, 30);
    // The red ground shows what the item leaves unpainted, so black near the corners proves that
    // the item fills its own background.
    juce::Image image(juce::Image::RGB, 60, 30, true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::red);
        item.paintEntireComponent(g, false);
    }
    EXPECT_EQ(image.getPixelAt(1, 1), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(58, 28), juce::Colours::black);
    // Stretched over 60 by 30, the glyph spans about x 14 to 46 and y 7 to 23. A proportional fit
    // would be 30 wide and centred, giving x 22 to 38, so x = 16 tells the two apart.
    EXPECT_EQ(image.getPixelAt(30, 15), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(16, 15), juce::Colours::white);

    // A null drawable is allowed: the item still paints its black background and shows no glyph.
    DrawableMenuComponent empty(nullptr, 20);
    empty.setSize(20, 20);
    juce::Image blank(juce::Image::RGB, 20, 20, true);
    {
        juce::Graphics g(blank);
        g.fillAll(juce::Colours::red);
        empty.paintEntireComponent(g, false);
    }
    EXPECT_EQ(blank.getPixelAt(10, 10), juce::Colours::black);
}
