#pragma once

#include "net/Fetcher.h"
#include "subtitles/OpenSubtitlesRest.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
// The OpenSubtitles.com level: the subtitles found for the media being
// played (by its file hash, by its title, and by season and episode for an
// episode, in the user's languages), ranked, each shown as "language:
// release"; choosing one downloads it beside the video and loads it. Then
// the rows that edit the API key, the user name and the password on screen.
//
// Nothing here waits on the network: the search and the download run on
// the fetcher's thread while the level shows "Searching..." or
// "Downloading..."; leaving the level (Back, Escape, another level)
// cancels what is in flight, and its result is dropped; so does hiding the
// menu (Escape), and the search starts again when it shows again. A result
// rebuilds the level only while it is still shown. Message thread only.
class OpenSubtitlesMenu : private juce::ComponentListener
{
public:
    explicit OpenSubtitlesMenu(MenuContext& context);
    ~OpenSubtitlesMenu() override;
    OpenSubtitlesMenu(const OpenSubtitlesMenu&) = delete;
    OpenSubtitlesMenu& operator=(const OpenSubtitlesMenu&) = delete;

    // The service's row label, "OpenSubtitles.com".
    static juce::String serviceName();
    // Whether an API key is set: the service's row then comes first.
    bool hasKey() const;

    void onMenuSearch(AbstractMenuItem& item);

    // Downloads left today shown from this count down.
    static constexpr int lowRemaining = 5;

private:
    struct Tracker
    {
        OpenSubtitlesMenu* menu;
    };

    // Lives as long as the rows of one build of the level. When the rows of
    // the last build go and no new build follows within the same message
    // turn, the level was left: what it started is cancelled.
    struct LevelGuard
    {
        ~LevelGuard();
        std::weak_ptr<Tracker> tracker;
    };
    using Guard = std::shared_ptr<LevelGuard>;

    enum class Phase
    {
        idle,
        searching,
        shown
    };

    // Everything the level shows; rebuilt from this alone.
    struct State
    {
        Phase phase = Phase::idle;
        juce::String mediaKey; // the media the results are for
        opensubtitles::Failure failure = opensubtitles::Failure::none;
        std::vector<opensubtitles::Found> found;
        juce::String message; // the last download's failure, shown first
        int search = 0;       // the fetcher's job while searching, else 0
        int download = 0;     // the fetcher's job while downloading, else 0
    };

    opensubtitles::Account account() const;
    juce::String currentMediaPath() const;
    juce::String currentTitle() const;
    void startSearch(const juce::String& mediaKey);
    void onMenuDownload(AbstractMenuItem& item, Guard guard, opensubtitles::Found found);
    void onMenuRetry(AbstractMenuItem& item, Guard guard);
    void onMenuEdit(AbstractMenuItem& item, Guard guard, int which);
    void onMenuNothing(AbstractMenuItem& item, Guard guard);
    void addStatusRows(const Guard& guard);
    void addAccountRows(const Guard& guard);
    void refreshIfShown();
    // After the rows of a build went: cancels what runs unless a new build
    // of the level is shown.
    void levelMaybeLeft();
    void cancelRunning();
    // Runs work with a transport on the fetcher's thread, then done on the
    // message thread unless the job was cancelled; returns the job.
    int startJob(std::function<void(opensubtitles::Transport)> work, std::function<void()> done);
    // The menu hidden cancels what runs; shown again, the level is rebuilt.
    void componentVisibilityChanged(juce::Component& menu) override;
    void listenToMenu();

    MenuContext& m_context;
    std::shared_ptr<Tracker> m_tracker;
    std::weak_ptr<LevelGuard> m_shown; // the rows of the level's last build
    State m_state;
    opensubtitles::Session m_session; // after a log-in; dropped when the account changes
    int m_remaining = -1;             // downloads left today, as the service last said
    juce::Component::SafePointer<juce::Component> m_listenedMenu;
    std::unique_ptr<Fetcher> m_fetcher;
};
} // namespace moravio::menus
