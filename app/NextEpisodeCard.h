#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small card over the picture that offers the next episode when one has
// ended: its caption and a countdown; at the countdown's end, at OK
// (Return) or at a click the next episode plays, at Back (Backspace) or
// Escape the player stays on the ended item. While it shows it has the
// keyboard focus; other keys go on to the window. The clock is injected
// (tests run the countdown without waiting). Message thread.
class NextEpisodeCard : public juce::Component, private juce::Timer
{
public:
    // Milliseconds, from any fixed origin.
    using Clock = std::function<juce::uint32()>;
    static constexpr juce::uint32 countdownMs = 10000;

    NextEpisodeCard();
    ~NextEpisodeCard() override;

    void setClock(Clock clock);
    // Where the card goes in a window of the size: over the picture's
    // bottom right corner, clear of the edges.
    static juce::Rectangle<int> boundsIn(int windowWidth, int windowHeight);
    // Shows the card for the next item (its caption); play runs once, at
    // OK, a click or the countdown's end, stay at Back. Either hides the
    // card first. Once per end: while the card shows, or once it was
    // answered, another offer does nothing (the engine may report an end
    // twice) until dismiss().
    void offer(const juce::String& caption, std::function<void()> play, std::function<void()> stay);
    // Hides it without running either: playback went on (an item started,
    // or stopped), and the next end may offer again.
    void dismiss();
    bool isOffering() const { return m_offering; }
    // Whole seconds left, rounded up.
    int secondsLeft() const;
    // Checks the clock: plays when the countdown is over. The timer calls
    // it; tests may too, after moving their clock on.
    void tick();

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void timerCallback() override { tick(); }
    void finish(bool playNext);
    void hide();

    Clock m_clock;
    juce::String m_caption;
    std::function<void()> m_play, m_stay;
    juce::uint32 m_startedAt = 0;
    bool m_offering = false;
    bool m_answered = false; // since the last dismiss()
    int m_shownSeconds = -1;
};
