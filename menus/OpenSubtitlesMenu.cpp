// The OpenSubtitles.com level: the search for the media being played, the
// ranked results, the download of the one chosen, and the account rows.
#include "OpenSubtitlesMenu.h"

#include "app/MenuContext.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "files/MediaFiles.h"
#include "files/MediaTitle.h"
#include "i18n/Languages.h"
#include "menu/AbstractMenu.h"
#include "menus/TextSettingEditor.h"
#include "subtitles/MovieHash.h"
#include "subtitles/OpenSubtitlesClient.h"
#include "subtitles/OpenSubtitlesTransport.h"
#include "subtitles/SubtitleDownload.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;
using namespace opensubtitles;

namespace settings = moravio::settings;

namespace
{
// The search words, the year and the episode numbers of the media: its
// file name (and the folders above it for an episode) read as the one title
// cleaner reads them, else the engine's title for a stream.
SearchQuery queryFor(const juce::String& path, const juce::String& title)
{
    // An absolute path is a file on disk, so the folders above it can add to the title; for
    // anything else only the engine's title is read.
    const MediaTitle media = juce::File::isAbsolutePath(path)
                                 ? MediaTitle::fromPath(path, MediaTitle::Kind::file)
                                 : MediaTitle::fromName(title, MediaTitle::Kind::file);
    SearchQuery query;
    query.title = media.title();
    query.year = media.year();
    query.isEpisode = media.isEpisode();
    // Negative numbers from the title reader become 0: a season of -1 enters the query as 0.
    query.season = juce::jmax(0, media.season());
    query.episode = juce::jmax(0, media.episode());
    return query;
}

// The subtitle extension a downloaded name carries (".srt" when it has none
// of the subtitle kinds).
juce::String subtitleExtensionOf(const juce::String& fileName)
{
    // fromLastOccurrenceOf gives back the whole string when there is no dot, so a file named just
    // "srt" would pass the lookup; the containsChar test below sends it to the default instead.
    // "Film.SRT" is lowered to "srt" and, if that is a known kind, gives ".srt".
    const juce::String extension = fileName.fromLastOccurrenceOf(".", false, false).toLowerCase();
    const auto known = subtitleExtensions();
    return fileName.containsChar('.') && known.count(extension) > 0 ? "." + extension : ".srt";
}
} // namespace

OpenSubtitlesMenu::LevelGuard::~LevelGuard()
{
    // The check is posted rather than made here because a rebuild also destroys the old rows. By
    // the time the message runs, a new build has put its own guard in m_shown and nothing is
    // cancelled. The weak tracker is copied into the message, which may run after the menu object
    // is gone.
    juce::MessageManager::callAsync(
        [tracker = tracker]
        {
            if (const auto alive = tracker.lock())
                alive->menu->levelMaybeLeft();
        });
}

OpenSubtitlesMenu::OpenSubtitlesMenu(MenuContext& context)
    : m_context(context), m_tracker(std::make_shared<Tracker>(Tracker{this})),
      m_fetcher(std::make_unique<Fetcher>("OpenSubtitles"))
{
}

OpenSubtitlesMenu::~OpenSubtitlesMenu()
{
    if (m_listenedMenu != nullptr)
        m_listenedMenu->removeComponentListener(this);
    // Checks already posted by a LevelGuard can no longer lock the tracker, so they do nothing.
    // The fetcher goes next, while the state that its callbacks write to still exists.
    m_tracker.reset();
    m_fetcher.reset();
}

juce::String OpenSubtitlesMenu::serviceName()
{
    return "OpenSubtitles.com";
}

bool OpenSubtitlesMenu::hasKey() const
{
    return settings::get(m_context.settings(), settings::openSubtitlesRestApiKey)
        .trim()
        .isNotEmpty();
}

Account OpenSubtitlesMenu::account() const
{
    const auto& stored = m_context.settings();
    Account a;
    // Trailing slashes are dropped, so "host/api/" and "host/api" give the same endpoint. The
    // password alone is taken untrimmed, as spaces may belong to it.
    a.endpoint =
        settings::get(stored, settings::openSubtitlesRestEndpoint).trim().trimCharactersAtEnd("/");
    a.apiKey = settings::get(stored, settings::openSubtitlesRestApiKey).trim();
    a.user = settings::get(stored, settings::openSubtitlesRestUser).trim();
    a.password = settings::get(stored, settings::openSubtitlesRestPassword);
    a.userAgent = "Moravio v" MORAVIO_VERSION;
    return a;
}

juce::String OpenSubtitlesMenu::currentMediaPath() const
{
    VLCWrapper* const vlc = m_context.engine();
    return vlc ? readableName(vlc->getCurrentMediaPath()) : juce::String();
}

juce::String OpenSubtitlesMenu::currentTitle() const
{
    VLCWrapper* const vlc = m_context.engine();
    return vlc ? readableName(vlc->getCurrentPlayListItem()) : juce::String();
}

void OpenSubtitlesMenu::onMenuSearch(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(true);
    // The rows hold the only lasting references to this guard: the local one ends with this call
    // and m_shown is weak. The account rows are added on every build, so at least they keep it
    // alive until the level's rows go.
    auto guard = std::make_shared<LevelGuard>();
    guard->tracker = m_tracker;
    m_shown = guard;
    listenToMenu();
    // Path and title together identify the media, so a change in either one starts over. An
    // unchanged key with a phase other than idle redraws from m_state without asking the service
    // again, which is how a finished job's refresh shows its results.
    const juce::String mediaKey = currentMediaPath() + "\n" + currentTitle();
    if (m_state.mediaKey != mediaKey || m_state.phase == Phase::idle)
    {
        // What ran for the other media, or before a retry, is of no use now.
        cancelRunning();
        // The whole state is replaced, so results, failure and download message of the earlier
        // search go too. The session and the remaining count live outside it and are kept.
        m_state = State();
        m_state.mediaKey = mediaKey;
        if (hasKey())
            startSearch(mediaKey);
        else
            m_state.phase = Phase::shown;
    }
    addStatusRows(guard);
    if (m_state.phase == Phase::shown)
        for (const auto& found : m_state.found)
            m_context.menu().addMenuItem(
                found.label(), AbstractMenuItem::ActionAndRefresh,
                boost::bind(&OpenSubtitlesMenu::onMenuDownload, this, _1, guard, found), nullptr);
    if (m_state.phase == Phase::shown && hasKey())
        m_context.menu().addMenuItem(
            juce::translate("Retry..."), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&OpenSubtitlesMenu::onMenuRetry, this, _1, guard), nullptr);
    addAccountRows(guard);
}

void OpenSubtitlesMenu::addStatusRows(const Guard& guard)
{
    auto status = [&](const juce::String& text, AbstractMenuItem::ActionEffect effect,
                      void (OpenSubtitlesMenu::*action)(AbstractMenuItem&, Guard))
    { m_context.menu().addMenuItem(text, effect, boost::bind(action, this, _1, guard), nullptr); };
    const auto only = AbstractMenuItem::ActionOnly;
    if (!hasKey())
        status(juce::translate("No API key"), only, &OpenSubtitlesMenu::onMenuNothing);
    if (m_state.download != 0)
        status(juce::translate("Downloading..."), only, &OpenSubtitlesMenu::onMenuNothing);
    if (m_state.message.isNotEmpty())
        status(m_state.message, only, &OpenSubtitlesMenu::onMenuNothing);
    // -1 means that no count is known yet, and shows no row. With the limit of 5, a count of 5
    // reads "5 downloads left today" and a count of 6 shows nothing.
    if (m_remaining >= 0 && m_remaining <= lowRemaining)
        status(juce::String(juce::translate("%d downloads left today"))
                   .replace("%d", juce::String(m_remaining)),
               only, &OpenSubtitlesMenu::onMenuNothing);
    if (m_state.phase == Phase::searching)
        status(juce::translate("Searching..."), only, &OpenSubtitlesMenu::onMenuNothing);
    else if (m_state.phase == Phase::shown && hasKey())
    {
        // Only an unreachable service makes the failure row itself a retry; the other failures are
        // plain text.
        if (m_state.failure == Failure::unreachable)
            status(failureText(m_state.failure), AbstractMenuItem::ActionAndRefresh,
                   &OpenSubtitlesMenu::onMenuRetry);
        else if (m_state.failure != Failure::none)
            status(failureText(m_state.failure), only, &OpenSubtitlesMenu::onMenuNothing);
        else if (m_state.found.empty())
            status(juce::translate("No subtitles found"), only, &OpenSubtitlesMenu::onMenuNothing);
    }
}

void OpenSubtitlesMenu::addAccountRows(const Guard& guard)
{
    // The position in this list is the number passed to onMenuEdit, whose key table must keep the
    // same order.
    const char* labels[] = {"API key...", "User name...", "Password..."};
    for (int which = 0; which < 3; ++which)
        m_context.menu().addMenuItem(
            juce::translate(labels[which]), AbstractMenuItem::ActionOnly,
            boost::bind(&OpenSubtitlesMenu::onMenuEdit, this, _1, guard, which), nullptr);
}

void OpenSubtitlesMenu::startSearch(const juce::String& mediaKey)
{
    struct Result
    {
        OpenSubtitlesClient::SearchOutcome outcome;
        Session session;
    };
    // The worker fills this shared result and the done callback reads it afterwards on the message
    // thread, so neither needs a lock. The path, query, account and session are copied for the
    // same reason: the work must not touch the members.
    auto result = std::make_shared<Result>();
    const juce::String path = currentMediaPath();
    SearchQuery query = queryFor(path, currentTitle());
    query.languages = searchLanguages(
        juce::String::fromUTF8(Languages::getInstance()->getCurrentLanguage().c_str()),
        settings::get(m_context.settings(), settings::subtitleLanguages));
    const Account a = account();
    const Session session = m_session;
    m_state.phase = Phase::searching;
    m_state.search = startJob(
        [result, path, query, a, session](Transport transport) mutable
        {
            // The hash is taken from the file's contents, so it is computed on the worker, and
            // only for a file on disk. When none can be made, the search goes on with the title
            // and numbers alone.
            if (juce::File::isAbsolutePath(path))
                if (const auto hash = MovieHash::of(juce::File(path)))
                    query.movieHash = hash->hex();
            OpenSubtitlesClient client(a, std::move(transport), session);
            result->outcome = client.search(query);
            result->session = client.session();
        },
        [this, result, mediaKey]
        {
            // A result for other media changes nothing, the session included.
            if (m_state.mediaKey != mediaKey)
                return;
            m_session = result->session;
            m_state.search = 0;
            m_state.phase = Phase::shown;
            m_state.failure = result->outcome.failure;
            m_state.found = result->outcome.found;
            // A session opened under a refused key is not reused for the next request.
            if (m_state.failure == Failure::refusedKey)
                m_session = Session();
            refreshIfShown();
        });
}

void OpenSubtitlesMenu::onMenuDownload(AbstractMenuItem&, Guard, Found found)
{
    // One download at a time: choosing another row while one runs has no effect.
    if (m_state.download != 0)
        return;
    struct Result
    {
        OpenSubtitlesClient::DownloadOutcome outcome;
        Session session;
        juce::File stored;
    };
    auto result = std::make_shared<Result>();
    const juce::String path = currentMediaPath();
    // An empty File stands for media that is not on disk, such as a stream. The subtitle is then
    // named "subtitle", and the last opened path is used in place of the video's folder.
    const juce::File media = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    const juce::File folder = downloadFolder(
        media != juce::File() ? media.getParentDirectory().getFullPathName()
                              : settings::get(m_context.settings(), settings::lastOpenPath),
        media);
    const juce::String base =
        media != juce::File() ? media.getFileNameWithoutExtension() : juce::String("subtitle");
    const Account a = account();
    const Session session = m_session;
    const juce::String mediaKey = m_state.mediaKey;
    m_state.message.clear();
    m_state.download = startJob(
        [result, a, session, found, folder, base](Transport transport)
        {
            OpenSubtitlesClient client(a, std::move(transport), session);
            result->outcome = client.download(found.fileId);
            result->session = client.session();
            // The stored file stays empty after a failure, and the done callback takes that as
            // nothing to load.
            if (result->outcome.failure != Failure::none)
                return;
            // Under a free name beside the video, never replacing a file.
            result->stored =
                storeSubtitle(result->outcome.body, base + subtitleExtensionOf(result->outcome.fileName),
                              {folder, base, languageTag(found.language)})
                    .file;
        },
        [this, result, mediaKey]
        {
            // The session and the count belong to the account rather than to the media, so they
            // are kept whatever became of the file.
            m_session = result->session;
            m_state.download = 0;
            // A negative count means the reply gave none, and the last known one stays.
            if (result->outcome.remaining >= 0)
                m_remaining = result->outcome.remaining;
            if (result->stored != juce::File() && m_state.mediaKey == mediaKey)
            {
                m_context.loadSubtitle(result->stored);
                return;
            }
            m_state.message = result->outcome.failure != Failure::none
                                  ? failureText(result->outcome.failure)
                                  : juce::translate("The subtitle could not be saved");
            refreshIfShown();
        });
}

void OpenSubtitlesMenu::onMenuRetry(AbstractMenuItem&, Guard)
{
    // The row's refresh rebuilds the level, and onMenuSearch starts a new search on finding the
    // phase idle.
    m_state.phase = Phase::idle;
}

void OpenSubtitlesMenu::onMenuNothing(AbstractMenuItem&, Guard) {}

void OpenSubtitlesMenu::onMenuEdit(AbstractMenuItem&, Guard, int which)
{
    const settings::Key<const char*>* keys[] = {&settings::openSubtitlesRestApiKey,
                                                &settings::openSubtitlesRestUser,
                                                &settings::openSubtitlesRestPassword};
    // This refers to the key object in the settings namespace, not to the local table, so the
    // callback below can hold it by reference after this call has returned.
    const auto& key = *keys[which];
    // The API key (0) and the password (2) open an empty editor, so the stored value is not put on
    // screen; the user name (1) opens with its current text.
    const bool secret = which != 1;
    TextSettingEditor::show(
        m_context, secret ? juce::String() : settings::get(m_context.settings(), key), secret,
        [this, &key](const juce::String& text)
        {
            settings::set(m_context.settings(), key, text);
            // Another account or key: log in again and search again.
            m_session = Session();
            m_state.phase = Phase::idle;
            refreshIfShown();
        });
}

void OpenSubtitlesMenu::refreshIfShown()
{
    // Once the level was left its rows are gone and m_shown has expired, so a late callback does
    // not rebuild whatever level is open now.
    if (!m_shown.expired())
        m_context.menu().forceMenuRefresh();
}

void OpenSubtitlesMenu::listenToMenu()
{
    juce::Component* const menu = m_context.menu().asComponent();
    // Each build of the level calls this; the test keeps the listener registered once per menu
    // component.
    if (m_listenedMenu == menu)
        return;
    if (m_listenedMenu != nullptr)
        m_listenedMenu->removeComponentListener(this);
    m_listenedMenu = menu;
    menu->addComponentListener(this);
}

void OpenSubtitlesMenu::componentVisibilityChanged(juce::Component& menu)
{
    // Cancelling a running search puts the phase back to idle, which is what the branch below
    // looks for when the menu returns. Results already shown need no rebuild.
    if (!menu.isVisible())
        cancelRunning();
    else if (!m_shown.expired() && m_state.phase == Phase::idle)
        m_context.menu().forceMenuRefresh();
}

int OpenSubtitlesMenu::startJob(std::function<void(Transport)> work, std::function<void()> done)
{
    return m_fetcher->run(
        [work = std::move(work), done = std::move(done)](FetchCancel& cancel)
        {
            // This runs on the fetcher's thread, and the transport is tied to this job's cancel
            // object. The returned callback is what the fetcher runs on the message thread.
            work(fetchTransport(cancel));
            return done;
        });
}

void OpenSubtitlesMenu::levelMaybeLeft()
{
    if (!m_shown.expired())
        return;
    cancelRunning();
}

void OpenSubtitlesMenu::cancelRunning()
{
    // Pointers are used so that the state's own job numbers are zeroed; 0 means that no job runs.
    for (int* job : {&m_state.search, &m_state.download})
        if (*job != 0)
        {
            m_fetcher->cancel(*job);
            *job = 0;
        }
    // Left at searching, the level would wait for a result that never comes, as onMenuSearch
    // starts a search only for new media or an idle phase.
    if (m_state.phase == Phase::searching)
        m_state.phase = Phase::idle;
}
} // namespace moravio::menus
