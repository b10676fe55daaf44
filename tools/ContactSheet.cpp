// Renders every embedded icon on black at 200 px and at 24 px (the small one
// also over a bright patch, as over a light video frame), with its name and
// byte size, plus the logo and a line of the user-interface typeface, into one
// PNG for reviewing the whole set by eye.
//
//   moravio_contact_sheet <output.png>
//
// Exits with 1 and one line on stderr when an asset does not decode or the
// file cannot be written.
#include "assets/EmbeddedAssets.h"
#include "menu/LoadFont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

namespace
{
constexpr int columns = 6;
constexpr int cellWidth = 270;
constexpr int cellHeight = 262;
constexpr int margin = 20;
constexpr int headerHeight = 70;
constexpr int bigSize = 200;
constexpr int smallSize = 24;

int fail(const juce::String& message)
{
    std::cerr << "moravio_contact_sheet: " << message << std::endl;
    return 1;
}

// A light, uneven patch standing in for a bright video frame.
void paintBrightPatch(juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::ColourGradient gradient(juce::Colour(0xfff3e9c8), area.getX(), area.getY(),
                                  juce::Colour(0xff8fc4e8), area.getRight(), area.getBottom(),
                                  false);
    g.setGradientFill(gradient);
    g.fillRect(area);
}

void paintCaption(juce::Graphics& g, const juce::Font& font, juce::Rectangle<int> area,
                  const juce::String& name, const juce::String& detail)
{
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(19.0f));
    g.drawFittedText(name, area.removeFromTop(22), juce::Justification::centredLeft, 1, 1.0f);
    g.setColour(juce::Colours::grey);
    g.setFont(font.withHeight(15.0f));
    g.drawFittedText(detail, area, juce::Justification::centredLeft, 1, 1.0f);
}

// Draws one icon cell with its top-left corner at origin.
void paintIconCell(juce::Graphics& g, const juce::Font& font, juce::Point<int> origin,
                   const juce::Drawable& icon, const moravio::assets::EmbeddedAsset& asset)
{
    const auto x = (float)origin.x;
    const auto y = (float)origin.y;
    icon.drawWithin(g, {x, y, (float)bigSize, (float)bigSize}, juce::RectanglePlacement::centred,
                    1.0f);
    const float smallX = x + bigSize + 18.0f;
    icon.drawWithin(g, {smallX, y + 4.0f, (float)smallSize, (float)smallSize},
                    juce::RectanglePlacement::centred, 1.0f);
    const juce::Rectangle<float> patch(smallX - 6.0f, y + 40.0f, smallSize + 12.0f,
                                       smallSize + 12.0f);
    paintBrightPatch(g, patch);
    icon.drawWithin(g, patch.reduced(6.0f), juce::RectanglePlacement::centred, 1.0f);
    paintCaption(g, font, {origin.x, origin.y + bigSize + 8, cellWidth - 20, 40}, asset.name,
                 juce::String(asset.size) + " bytes");
}

juce::Image renderSheet(const std::vector<std::unique_ptr<juce::Drawable>>& icons,
                        const juce::Image& logo, const juce::Font& font)
{
    const auto& assets = moravio::assets::svgIcons();
    const int cells = (int)assets.size() + 1; // the logo takes the last cell
    const int rows = (cells + columns - 1) / columns;
    juce::Image sheet(juce::Image::RGB, 2 * margin + columns * cellWidth,
                      2 * margin + headerHeight + rows * cellHeight, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colours::black);

    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(30.0f));
    g.drawText("Moravio icons: 200 px and 24 px on black, 24 px over a bright patch", margin,
               margin, columns * cellWidth, 36, juce::Justification::centredLeft);
    g.setColour(juce::Colours::lightgrey);
    g.setFont(font.withHeight(18.0f));
    g.drawText(
        juce::CharPointer_UTF8("Typeface: Aa Bb Cc 0123456789 \xc3\xa9\xc3\xa0\xc3\xbc\xc3\xa7 "
                               "\xc2\xab Featuring VLC 3.0 \xc2\xbb"),
        margin, margin + 38, columns * cellWidth, 24, juce::Justification::centredLeft);

    for (int i = 0; i < cells; ++i)
    {
        const juce::Point<int> origin(margin + (i % columns) * cellWidth,
                                      margin + headerHeight + (i / columns) * cellHeight);
        if (i < (int)assets.size())
        {
            paintIconCell(g, font, origin, *icons[(size_t)i], assets[(size_t)i]);
            continue;
        }
        g.drawImageWithin(logo, origin.x, origin.y, bigSize, bigSize,
                          juce::RectanglePlacement::centred);
        paintCaption(g, font, {origin.x, origin.y + bigSize + 8, cellWidth - 20, 40},
                     "vlc_png (logo)",
                     juce::String(logo.getWidth()) + " x " + juce::String(logo.getHeight()) + ", " +
                         juce::String(vlc_pngSize) + " bytes");
    }
    return sheet;
}

int run(const juce::File& output)
{
    std::vector<std::unique_ptr<juce::Drawable>> icons;
    for (const auto& asset : moravio::assets::svgIcons())
    {
        auto icon = juce::Drawable::createFromImageData(asset.data, (size_t)asset.size);
        if (icon == nullptr)
            return fail(juce::String("cannot decode ") + asset.name);
        icons.push_back(std::move(icon));
    }
    const auto logo = juce::ImageFileFormat::loadFrom(vlc_png, (size_t)vlc_pngSize);
    if (!logo.isValid())
        return fail("cannot decode vlc_png");
    // Labels are set in the embedded typeface, given directly: the tool
    // installs no look and feel, so it never needs a window system.
    const auto typeface =
        loadFont(WeblySleek_UI_SemilightData, (unsigned long long)WeblySleek_UI_SemilightSize);
    if (typeface == nullptr)
        return fail("cannot read the embedded typeface");

    const auto sheet = renderSheet(icons, logo, juce::Font(typeface.get()));
    output.deleteFile();
    juce::FileOutputStream stream(output);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(sheet, stream))
        return fail("cannot write " + output.getFullPathName());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return fail("usage: moravio_contact_sheet <output.png>");
    juce::ScopedJuceInitialiser_GUI juce;
    return run(
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1])));
}
