#pragma once

#include "menus/OpenSubtitlesMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

class AbstractMenuItem;
class MenuContext;
struct SubtitleServices;

namespace moravio::menus
{
// The online subtitle search: the titles matching the media being played,
// the languages of a title, the subtitles in a language, resolving a chosen
// subtitle to a download on its site (else its page in the browser), and
// the download. Every request is synchronous, on the message thread, inside
// the menu action (10 s connection time-out for a list, 30 s for a page or a
// download); each level is rebuilt from its bound arguments alone.
class SubtitleSeekerMenu
{
public:
    // Opens an address in the user's web browser; tests record them instead.
    using BrowserOpener = std::function<void(const juce::String& address)>;

    explicit SubtitleSeekerMenu(MenuContext& context) : m_context(context), m_rest(context) {}

    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item); // the title being played
    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item, juce::String title);
    void onMenuSearchSubtitleSeekerImdb(AbstractMenuItem& item, juce::String imdb, bool isEpisode,
                                        int season, int episode);
    void onMenuSearchSubtitleSeekerImdbLang(AbstractMenuItem& item, juce::String imdb,
                                            juce::String language, bool isEpisode, int season,
                                            int episode);
    // Resolves the service's page for one subtitle to a download on its site;
    // what cannot be resolved is opened in the web browser.
    void onMenuDowloadSubtitleSeeker(AbstractMenuItem& item, juce::String url, juce::String site);
    // Downloads the address (at most 1 MiB) into the download folder, unpacks
    // a zip archive, and loads the subtitle; silent on every failure.
    void onMenuDowloadOpenSubtitle(AbstractMenuItem& item, juce::String url);

    // Only http and https addresses reach the opener; others are dropped
    // with one line on standard error.
    void openInBrowser(const juce::String& address);
    void setBrowserOpener(BrowserOpener opener) { m_browserOpener = std::move(opener); }

    // The subtitle services as the settings name them.
    SubtitleServices subtitleServices() const;
    // The OpenSubtitles.com REST service's level.
    OpenSubtitlesMenu& rest() { return m_rest; }

private:
    // One site attempt on text (zero-terminated): true when a download started.
    bool downloadedSubtitleSeekerResult(AbstractMenuItem& item, const juce::String& site,
                                        char* text, const juce::String& siteLabel,
                                        const std::string& pattern,
                                        const std::string& addressFormat);

    MenuContext& m_context;
    BrowserOpener m_browserOpener;
    OpenSubtitlesMenu m_rest;
};
} // namespace moravio::menus
