/*
 * Hiding the menu and destroying the request both end in cancel(), which acts once; showing the
 * menu again then runs the stored callback.
 */
#include "PendingRequest.h"

#include "net/Fetcher.h"

#include <utility>

PendingRequest::PendingRequest(std::weak_ptr<Fetcher> fetcher, juce::Component& menu)
    : m_fetcher(std::move(fetcher)), m_menu(&menu)
{
    menu.addComponentListener(this);
}

PendingRequest::~PendingRequest()
{
    if (m_menu != nullptr)
        m_menu->removeComponentListener(this);
    cancel();
}

void PendingRequest::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    // Job 0 means none was set; the flag above is raised even so, so stillWanted() turns false.
    if (const auto fetcher = m_fetcher.lock(); fetcher != nullptr && m_job != 0)
        fetcher->cancel(m_job);
}

void PendingRequest::componentVisibilityChanged(juce::Component& component)
{
    // The menu's own flag: the window may be off the screen (minimised).
    if (!component.isVisible())
        cancel();
    else if (m_cancelled && m_onShownAgain)
        std::exchange(m_onShownAgain, nullptr)();
}
