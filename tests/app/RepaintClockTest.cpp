// The windows paint what is asked of them whenever it is asked, also after a
// long rest in which the program has not woken at all, and also when the
// request comes from no input (a deferred call, a background result).
#include "app/RepaintClock.h"
#include "support/DesktopSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
// An opaque window of one colour, away from the pointer.
class PlainWindow : public juce::Component
{
public:
    juce::Colour colour = juce::Colours::red;

    PlainWindow()
    {
        setOpaque(true);
        setBounds(400, 300, 200, 150);
        addToDesktop(0);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
};

// The window's centre, as the screen shows it (read from the server, not
// through a picture file that test programs side by side would share).
juce::Colour shownColour(const PlainWindow& window)
{
    return moravio::test::desktop::pixelAt(window.getScreenBounds().getCentre());
}

bool looksLike(juce::Colour seen, juce::Colour wanted)
{
    return std::abs(seen.getRed() - wanted.getRed()) < 40 &&
           std::abs(seen.getGreen() - wanted.getGreen()) < 40 &&
           std::abs(seen.getBlue() - wanted.getBlue()) < 40;
}
} // namespace

TEST(RepaintClock, AWindowAtRestPaintsWhatADeferredCallAsksFor)
{
    // The test program's event pump holds the clock, as the player's does.
    PlainWindow window;
    ASSERT_TRUE(pumpUntil([&] { return looksLike(shownColour(window), window.colour); }, 20000));

    for (const auto next : {juce::Colours::blue, juce::Colours::lime, juce::Colours::yellow})
    {
        SCOPED_TRACE(next.toDisplayString(false).toStdString());
        // Longer than the clock runs after the last activity: it has stopped.
        pumpFor(RepaintClock::restAfterMs * 2);
        juce::MessageManager::callAsync(
            [&window, next]
            {
                window.colour = next;
                window.repaint();
            });
        EXPECT_TRUE(pumpUntil([&] { return looksLike(shownColour(window), next); }, 20000));
    }
}
