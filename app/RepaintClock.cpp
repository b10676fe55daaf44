#if defined(__linux__)
// Gives this file JUCE's X11 window system (XWindowSystem).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "RepaintClock.h"

namespace
{
// What JUCE uses for a display that states no refresh rate.
constexpr int defaultRateHz = 100;
// A rate that JUCE takes as "no refresh timer" (see the header).
constexpr double noRefreshTimer = -1.;

juce::Displays& displays()
{
    // The list is JUCE's own, refreshed when the screens change.
    return const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
}
} // namespace

// Tells the clock of each repaint asked of a top-level window. A top-level
// window is painted by its peer, which never draws through this; should the
// window become a child, it paints as it would without one.
class RepaintClock::RepaintHook : public juce::CachedComponentImage
{
public:
    RepaintHook(RepaintClock& clock, juce::Component& owner) : m_clock(clock), m_owner(owner) {}

    RepaintClock& clock() const { return m_clock; }

    void paint(juce::Graphics& g) override { m_owner.paintEntireComponent(g, false); }
    bool invalidateAll() override
    {
        m_clock.noteActivity();
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        m_clock.noteActivity();
        return true;
    }
    void releaseResources() override {}

private:
    RepaintClock& m_clock;
    juce::Component& m_owner;
};

RepaintClock::RepaintClock()
{
    auto& list = displays().displays;
    for (int i = 0; i < list.size(); ++i)
    {
        m_displayRates[i] = list.getReference(i).verticalFrequencyHz;
        if (i == 0)
        {
            const int rate =
                juce::roundToInt(list.getReference(i).verticalFrequencyHz.value_or(0.));
            m_periodMs = 1000 / (rate > 0 ? rate : defaultRateHz);
        }
    }
    keepDisplaysQuiet();
    noteActivity();
}

RepaintClock::~RepaintClock()
{
    stopTimer();
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i))
            if (auto* hook = dynamic_cast<RepaintHook*>(window->getCachedComponentImage());
                hook != nullptr && &hook->clock() == this)
                window->setCachedComponentImage(nullptr);
    auto& list = displays().displays;
    for (const auto& [index, rate] : m_displayRates)
        if (index < list.size())
            list.getReference(index).verticalFrequencyHz = rate;
}

void RepaintClock::noteActivity()
{
    m_lastActivityMs = juce::Time::getMillisecondCounter();
    if (!isTimerRunning())
        startTimer(m_periodMs);
}

void RepaintClock::keepDisplaysQuiet()
{
    for (auto& display : displays().displays)
        if (display.verticalFrequencyHz.value_or(0.) >= 0.)
            display.verticalFrequencyHz = noRefreshTimer;
}

void RepaintClock::hookTopLevelWindows()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i);
            window != nullptr && window->getCachedComponentImage() == nullptr)
            window->setCachedComponentImage(new RepaintHook(*this, *window));
}

void RepaintClock::timerCallback()
{
    keepDisplaysQuiet();
    hookTopLevelWindows();
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer(i))
        {
#if defined(__linux__)
            // As JUCE's own timer does: a window paints again once the X
            // server has taken its last picture, which this notes.
            if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
                windowSystem->processPendingPaintsForWindow((::Window)peer->getNativeHandle());
#endif
            peer->performAnyPendingRepaintsNow();
        }
    if (juce::Time::getMillisecondCounter() - m_lastActivityMs > (juce::uint32)restAfterMs)
        stopTimer();
}
