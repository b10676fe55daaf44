/*
 * Runs a timed choice on one component: offer() stores two actions and a start time, and a timer
 * polls the clock through tick(). The countdown, keys and clicks all end in finish(), which hides
 * the card and runs one action. m_offering marks a card awaiting its answer, while m_answered
 * outlasts hide() and blocks further offers until dismiss().
 */
#include "NextEpisodeCard.h"

namespace
{
// Well under a second, so the displayed number and the countdown's end lag the clock only
// slightly.
const int tickMs = 200;
} // namespace

NextEpisodeCard::NextEpisodeCard() : m_clock([] { return juce::Time::getMillisecondCounter(); })
{
    setWantsKeyboardFocus(true);
    setVisible(false);
}

NextEpisodeCard::~NextEpisodeCard()
{
    stopTimer();
}

juce::Rectangle<int> NextEpisodeCard::boundsIn(int windowWidth, int windowHeight)
{
    // In a 1920 x 1080 window the margin is 36 and the card 768 x 180, at (1116, 864).
    const int margin = windowHeight / 30;
    const int width = juce::jmin(windowWidth - 2 * margin, windowWidth * 2 / 5);
    const int height = windowHeight / 6;
    return {windowWidth - margin - width, windowHeight - margin - height, width, height};
}

void NextEpisodeCard::setClock(Clock clock)
{
    // To be set before offer(): m_startedAt is a reading of the clock in use then, and means
    // nothing on another origin.
    m_clock = std::move(clock);
}

void NextEpisodeCard::offer(const juce::String& caption, std::function<void()> play,
                            std::function<void()> stay)
{
    if (m_offering || m_answered)
        return;
    m_caption = caption;
    m_play = std::move(play);
    m_stay = std::move(stay);
    m_startedAt = m_clock();
    m_offering = true;
    m_shownSeconds = secondsLeft();
    setVisible(true);
    toFront(false);
    if (isShowing())
        grabKeyboardFocus();
    repaint();
    startTimer(tickMs);
}

void NextEpisodeCard::dismiss()
{
    m_answered = false;
    hide();
}

void NextEpisodeCard::hide()
{
    // m_answered is left alone here, since finish() and dismiss() need different values of it.
    stopTimer();
    m_offering = false;
    m_play = nullptr;
    m_stay = nullptr;
    setVisible(false);
}

int NextEpisodeCard::secondsLeft() const
{
    // Unsigned subtraction stays right when the millisecond counter wraps past its maximum between
    // the two readings.
    const juce::uint32 elapsed = m_clock() - m_startedAt;
    if (elapsed >= countdownMs)
        return 0;
    // Adding 999 rounds up: 9001 ms elapsed leaves 999, and 1998 / 1000 gives 1, so 0 appears only
    // once the countdown is over.
    return (int)((countdownMs - elapsed + 999) / 1000);
}

void NextEpisodeCard::tick()
{
    if (!m_offering)
        return;
    const int left = secondsLeft();
    if (left <= 0)
    {
        finish(true);
        return;
    }
    if (left != m_shownSeconds)
    {
        m_shownSeconds = left;
        repaint();
    }
}

void NextEpisodeCard::finish(bool playNext)
{
    // Taken before the card goes: the action may start another item, which
    // dismisses the card again.
    const auto action = playNext ? m_play : m_stay;
    hide();
    // Set before the action runs: if the action calls dismiss(), its reset must be the last write,
    // or the next end could not offer.
    m_answered = true;
    if (action)
        action();
}

bool NextEpisodeCard::keyPressed(const juce::KeyPress& key)
{
    if (!m_offering)
        return false;
    if (key.isKeyCode(juce::KeyPress::returnKey))
    {
        finish(true);
        return true;
    }
    if (key.isKeyCode(juce::KeyPress::backspaceKey) || key.isKeyCode(juce::KeyPress::escapeKey))
    {
        finish(false);
        return true;
    }
    return false;
}

void NextEpisodeCard::mouseUp(const juce::MouseEvent&)
{
    if (m_offering)
        finish(true);
}

void NextEpisodeCard::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const float corner = 0.08f * area.getHeight();
    g.setColour(juce::Colour(24, 24, 28).withAlpha(0.92f));
    g.fillRoundedRectangle(area, corner);
    g.setColour(juce::Colours::white.withAlpha(0.6f));
    g.drawRoundedRectangle(area.reduced(1.f), corner, 2.f);

    const auto text = area.reduced(0.06f * area.getHeight());
    // Three equal rows: heading, caption, and the countdown with its keys.
    const float line = text.getHeight() / 3;
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(0.75f * line, juce::Font::plain));
    g.drawFittedText(juce::translate("Next episode"), text.withHeight(line).toNearestInt(),
                     juce::Justification::centredLeft, 1, 0.7f);
    g.setFont(juce::Font(0.9f * line, juce::Font::bold));
    g.drawFittedText(m_caption, text.withTrimmedTop(line).withHeight(line).toNearestInt(),
                     juce::Justification::centredLeft, 1, 0.5f);
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    g.setFont(juce::Font(0.6f * line, juce::Font::plain));
    g.drawFittedText(juce::translate("Plays in %d s. OK: now, Back: stay")
                         .replace("%d", juce::String(secondsLeft())),
                     text.withTrimmedTop(2 * line).toNearestInt(), juce::Justification::centredLeft,
                     1, 0.5f);
}
