#pragma once

#include "menus/OpenSubtitlesMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

class AbstractMenuItem;
class FetchCancel;
class Fetcher;
class MenuContext;
struct SubtitleServices;

namespace moravio::menus
{
// The online subtitle search: the titles matching the media being played,
// the languages of a title, the subtitles in a language, resolving a chosen
// subtitle to a download on its site (else its page in the browser), and
// the download. Requests and the site patterns run on a worker of the
// menu's own (net/Fetcher; 15 s for a list, 20 s for a page or a download,
// all told): a level that waits shows "Searching...", and leaving it or
// hiding the menu cancels its request at once. When the reply is in, the
// level is rebuilt from it; a level whose request failed says why. Each level
// is rebuilt from its bound arguments and the last reply of those arguments.
// Message thread only.
class SubtitleSeekerMenu
{
public:
    // Opens an address in the user's web browser; tests record them instead.
    using BrowserOpener = std::function<void(const juce::String& address)>;

    explicit SubtitleSeekerMenu(MenuContext& context);
    ~SubtitleSeekerMenu(); // cancels what is in flight; waits for no network

    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item); // the title being played
    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item, juce::String title);
    void onMenuSearchSubtitleSeekerImdb(AbstractMenuItem& item, juce::String imdb, bool isEpisode,
                                        int season, int episode);
    void onMenuSearchSubtitleSeekerImdbLang(AbstractMenuItem& item, juce::String imdb,
                                            juce::String language, bool isEpisode, int season,
                                            int episode);
    // Resolves the service's page for one subtitle to a download on its site
    // and downloads it (onMenuDowloadOpenSubtitle); what cannot be resolved is
    // opened in the web browser. language: the subtitle's, for its file name.
    void onMenuDowloadSubtitleSeeker(AbstractMenuItem& item, juce::String url, juce::String site,
                                     juce::String language = {});
    // Downloads the address (at most 1 MiB) and stores it beside the video
    // (storeSubtitle: a free name, never a file replaced), then loads it; a
    // failure is shown at the top of the level, with its reason.
    void onMenuDowloadOpenSubtitle(AbstractMenuItem& item, juce::String url,
                                   juce::String language = {});
    // Whether a request or download is queued or running.
    bool busy() const;

    // Only http and https addresses reach the opener; others are dropped
    // with one line on standard error.
    void openInBrowser(const juce::String& address);
    void setBrowserOpener(BrowserOpener opener) { m_browserOpener = std::move(opener); }

    // The subtitle services as the settings name them.
    SubtitleServices subtitleServices() const;
    // The OpenSubtitles.com REST service's level.
    OpenSubtitlesMenu& rest() { return m_rest; }

private:
    // Adds a level's rows from its reply (message thread); true when there
    // was any.
    using Filler = std::function<bool()>;
    // Parses a reply's text into its filler (on the worker).
    using Parser = std::function<Filler(const juce::String& reply)>;
    // What the message thread does once a download job is done.
    using Outcome = std::function<void()>;

    Fetcher& fetcher();
    // One list level: the rows of the last reply for key, else a request
    // (its "Searching..." row), then the level is rebuilt with its outcome.
    void listLevel(const juce::String& key, const juce::String& address, Parser parse);
    void addRetryRow();
    // "Downloading..." while a download runs, else the last one's failure.
    void addStatusRow();
    // Rebuilds the level of the "Downloading..." row while it shows.
    void refreshDownloadLevel();
    // Runs a download job (worker) and then its outcome (message thread).
    void startDownload(std::function<Outcome(FetchCancel&)> work);
    // Downloads and stores (worker); the outcome loads the file or shows why not.
    Outcome storedOutcome(const juce::String& url, const juce::File& media,
                          const juce::String& lastOpenPath, const juce::String& language,
                          FetchCancel& cancel);
    // The local file playing, File() for none or an address.
    juce::File playingMedia();

    MenuContext& m_context;
    BrowserOpener m_browserOpener;
    OpenSubtitlesMenu m_rest;
    std::shared_ptr<Fetcher> m_fetcher; // made at the first request
    // The level whose reply is in: its key, and its rows or why it failed.
    juce::String m_shownKey;
    Filler m_shownRows;
    int m_shownFailure = 0; // a FetchFailure; 0 when the reply came
    int m_shownStatus = 0;
    // Whether the next rebuild of that level takes it (set for the rebuilds
    // the search itself asks for); a level opened anew asks again.
    bool m_reuseShown = false;
    // The last download's failure, shown at the top of the level ("" for
    // none); the download in flight (0 for none).
    juce::String m_status;
    int m_download = 0;
    // Held by the "Downloading..." row of the level shown: the outcome of a
    // download is shown in the level only while it is.
    std::weak_ptr<int> m_downloadRowWatch;
};
} // namespace moravio::menus
