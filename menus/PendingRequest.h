#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Fetcher;

// Ties a request of a menu level to that level: kept alive by the level's
// "Searching..." row alone, so leaving the level (Back, another level, a
// rebuild) destroys it and cancels the request at once; hiding the menu
// (Escape, a click on the video) cancels it too, and showing the menu again
// with the level still there runs onShownAgain (once), which asks again. The
// outcome is delivered only while it lives (see stillWanted).
//
// Message thread only. Either the fetcher or the menu may go first: both are
// watched.
class PendingRequest : private juce::ComponentListener
{
public:
    PendingRequest(std::weak_ptr<Fetcher> fetcher, juce::Component& menu);
    ~PendingRequest() override;
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    void setJob(int job) { m_job = job; }
    void setOnShownAgain(std::function<void()> again) { m_onShownAgain = std::move(again); }
    // Whether the level still waits for it (not left, menu not hidden).
    bool stillWanted() const { return !m_cancelled; }

private:
    void cancel();
    void componentVisibilityChanged(juce::Component& component) override;

    std::weak_ptr<Fetcher> m_fetcher;
    juce::Component::SafePointer<juce::Component> m_menu;
    int m_job = 0;
    bool m_cancelled = false;
    std::function<void()> m_onShownAgain;
};
