/*
 * Takes a picture of the test display and judges its pixels by colour; share() applies one such
 * test across an area.
 */
#include "ScreenPixels.h"

#include "TestSupport.h"

namespace moravio::test
{
juce::Image screenshotTo(const juce::File& file)
{
    // A failed tool gives a null image, not an older picture left in the file.
    if (!runTool({"import", "-window", "root", file.getFullPathName()}))
        return {};
    return juce::ImageFileFormat::loadFrom(file);
}

bool isBright(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

bool isDark(juce::Colour c)
{
    return juce::jmax(c.getRed(), c.getGreen(), c.getBlue()) < 40;
}

bool isSaturated(juce::Colour c)
{
    const int hi = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
    const int lo = juce::jmin(c.getRed(), c.getGreen(), c.getBlue());
    // Grey has a spread of 0, while (200, 60, 60) has 140 and passes.
    return hi - lo > 120;
}

double share(const juce::Image& image, juce::Rectangle<int> area,
             const std::function<bool(juce::Colour)>& test)
{
    // Pixels outside the image are left out of the total as well; a null image gives 0.
    area = area.getIntersection(image.getBounds());
    if (area.isEmpty())
        return 0.;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += test(image.getPixelAt(x, y)) ? 1 : 0;
    return (double)count / (double)(area.getWidth() * area.getHeight());
}
} // namespace moravio::test
