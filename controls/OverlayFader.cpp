#include "OverlayFader.h"

void OverlayFader::setClock(std::function<int64_t()> clock)
{
    m_clock = std::move(clock);
}

int64_t OverlayFader::now() const
{
    return m_clock ? m_clock() : juce::Time::currentTimeMillis();
}

void OverlayFader::noteActivity(bool mayHide)
{
    m_mayHide = mayHide;
    m_lastActivityMs = now();
}

bool OverlayFader::pointerMoved(juce::Point<int> screenPosition, bool overBackground,
                                bool menuVisible)
{
    // A move reported at a resting pointer as the component under it changes
    // (the bar hiding or showing, the menu opening or narrowing) is no
    // activity, or a hidden bar would come straight back and a menu opened
    // from the keys would hide under a pointer nobody touched.
    const bool moved = screenPosition != m_lastPointer;
    m_lastPointer = screenPosition;
    if (moved)
        noteActivity(overBackground);
    else
        pointerEntered(overBackground, menuVisible);
    return moved;
}

void OverlayFader::pointerEntered(bool overBackground, bool menuVisible)
{
    if (!overBackground || !menuVisible)
        m_mayHide = overBackground;
}

bool OverlayFader::videoPointerMoved(bool paused)
{
    const int64_t t = now();
    const int64_t gap = t - m_lastActivityMs.exchange(t);
    m_mayHide = true;
    return gap > hideAfterMs || paused;
}

void OverlayFader::videoClicked()
{
    m_lastActivityMs = now();
}

OverlayFader::Shown OverlayFader::shownAt(bool active, bool menuVisible, bool fullScreen) const
{
    const int64_t idle = now() - m_lastActivityMs;
    const bool mayHide = m_mayHide;
    Shown shown;
    if (idle >= hideAfterMs && mayHide)
    {
        shown.hidden = true;
        return shown;
    }
    if (mayHide && idle >= fadeStartMs)
        shown.alpha = 1.f - (float)(idle - fadeStartMs) / (float)(hideAfterMs - fadeStartMs);
    // Only over media: over the front page (nothing started, stopped, or the
    // item played to its end) the bar would cover the bottom row's captions.
    shown.bar = active;
    shown.titleBar = active && (menuVisible || !fullScreen);
    shown.titleDrags = !fullScreen;
    return shown;
}
