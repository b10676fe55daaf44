#include "assets/EmbeddedAssets.h"
#include "menu/LoadFont.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <string>

using moravio::assets::EmbeddedAsset;
using moravio::assets::svgIcons;

namespace
{
// Share of the pixels of an icon rendered on black that come out light.
float lightShare(const juce::Drawable& icon, int size)
{
    juce::Image image(juce::Image::RGB, size, size, true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        icon.drawWithin(g, juce::Rectangle<float>(0.0f, 0.0f, (float)size, (float)size),
                        juce::RectanglePlacement::centred, 1.0f);
    }
    int light = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.getPixelAt(x, y).getBrightness() > 0.75f)
                ++light;
    return (float)light / (float)(size * size);
}
} // namespace

TEST(Logo, IsA512SquareEightBitRgbaPng)
{
    ASSERT_GT(vlc_pngSize, 26);
    // IHDR: width and height (big-endian) at 16 and 20, bit depth at 24, colour type at 25.
    const auto* bytes = reinterpret_cast<const unsigned char*>(vlc_png);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 6); // truecolour with alpha

    const auto logo = juce::ImageFileFormat::loadFrom(vlc_png, (size_t)vlc_pngSize);
    ASSERT_TRUE(logo.isValid());
    EXPECT_EQ(logo.getWidth(), 512);
    EXPECT_EQ(logo.getHeight(), 512);
    EXPECT_TRUE(logo.hasAlphaChannel());
    // A round emblem: transparent corners, opaque middle.
    EXPECT_EQ(logo.getPixelAt(2, 2).getAlpha(), 0);
    EXPECT_EQ(logo.getPixelAt(256, 256).getAlpha(), 255);
}

TEST(Icons, TheSetHas29DistinctNonEmptyIcons)
{
    const auto& icons = svgIcons();
    EXPECT_EQ(icons.size(), 29u);
    std::set<std::string> names;
    std::set<std::string> contents;
    for (const auto& icon : icons)
    {
        ASSERT_NE(icon.data, nullptr) << icon.name;
        EXPECT_GT(icon.size, 0) << icon.name;
        names.insert(icon.name);
        contents.insert(std::string(icon.data, (size_t)icon.size));
    }
    EXPECT_EQ(names.size(), icons.size());
    EXPECT_EQ(contents.size(), icons.size()) << "two symbols embed the same artwork";
}

class EveryIcon : public testing::TestWithParam<EmbeddedAsset>
{
};

// Each icon parses, sits on the shared 64 x 64 canvas (so icons fitted into
// equal boxes come out at the same scale) and draws a light glyph on black at
// the smallest and the largest size the player uses.
TEST_P(EveryIcon, BecomesALightDrawableOnTheSharedCanvas)
{
    const auto& asset = GetParam();
    const auto icon = juce::Drawable::createFromImageData(asset.data, (size_t)asset.size);
    ASSERT_NE(icon, nullptr);
    const auto bounds = icon->getDrawableBounds();
    EXPECT_FALSE(bounds.isEmpty());
    EXPECT_EQ(bounds, juce::Rectangle<float>(0.0f, 0.0f, 64.0f, 64.0f));
    for (int size : {24, 200})
    {
        const float share = lightShare(*icon, size);
        EXPECT_GT(share, 0.04f) << size << " px";
        EXPECT_LT(share, 0.75f) << size << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryIcon, testing::ValuesIn(svgIcons()),
                         [](const testing::TestParamInfo<EmbeddedAsset>& testInfo)
                         { return std::string(testInfo.param.name); });

TEST(Typeface, StreamLoadsWithLatin1Glyphs)
{
    const auto typeface =
        loadFont(WeblySleek_UI_SemilightData, (unsigned long long)WeblySleek_UI_SemilightSize);
    ASSERT_NE(typeface, nullptr);
    EXPECT_FALSE(typeface->getName().isEmpty());
    EXPECT_EQ(typeface->getStyle(), "Regular");
    EXPECT_GT(typeface->getAscent(), 0.6f);
    EXPECT_LT(typeface->getAscent(), 0.95f);

    // Every visible character of Latin-1 has an outline and an advance.
    for (juce::juce_wchar c = 33; c <= 255; ++c)
    {
        if (c >= 127 && c <= 160)
            continue; // DEL, C1 controls, no-break space
        juce::Path outline;
        typeface->getOutlineForGlyph((int)c, outline);
        EXPECT_FALSE(outline.isEmpty()) << "character " << (int)c;
        EXPECT_GT(typeface->getStringWidth(juce::String::charToString(c)), 0.0f)
            << "character " << (int)c;
    }
    EXPECT_GT(typeface->getStringWidth(" "), 0.0f);
}

TEST(Typeface, LoadFontRefusesDataWithoutATypeface)
{
    EXPECT_EQ(loadFont(nullptr, 0), nullptr);
    EXPECT_EQ(loadFont(WeblySleek_UI_SemilightData, 0), nullptr);
    EXPECT_EQ(loadFont(play_svg, (unsigned long long)play_svgSize), nullptr);
}
