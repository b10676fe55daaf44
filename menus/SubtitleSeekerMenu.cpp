// The online subtitle search: the titles matching the media being played,
// the languages of a title, the subtitles in a language, and resolving a
// chosen subtitle to a download on its site (else its page in the browser),
// and downloading it. Requests, patterns and storing run on the menu's
// worker; the message thread only builds rows from their outcomes.
#include "SubtitleSeekerMenu.h"

#include "PendingRequest.h"
#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "menu/AbstractMenu.h"
#include "net/Fetcher.h"
#include "net/WebFetch.h"
#include "subtitles/SubtitleDownload.h"
#include "subtitles/SubtitleSeekerReplies.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleSites.h"
#include "subtitles/TitleAnalysis.h"
#include "subtitles/WebBrowser.h"

#include <boost/bind/bind.hpp>

#include <iostream>

namespace moravio::menus
{
using boost::placeholders::_1;

namespace settings = moravio::settings;

namespace
{
const int listDeadlineMs = 15000;
const int pageDeadlineMs = 20000;
const int downloadDeadlineMs = 20000;

// The request address: the service's endpoint, the path and the query. Values
// are escaped, so "&", "#" or "=" in a title stay in the search words; "+"
// and "%25" of the search words keep their meaning. A key with an empty value
// is sent as "key=".
juce::String seekerRequest(const SubtitleServices& services, const char* path,
                           const std::vector<std::pair<const char*, juce::String>>& query)
{
    // The paths passed in start with a slash and subtitleServices() strips trailing ones from the
    // endpoint, so the two join with exactly one. The key opens the query with "?", which lets
    // each parameter after it be joined with "&" without a special case for the first: key K with
    // imdb 123 and language English gives "?api_key=K&imdb=123&language=English".
    juce::String address = services.searchEndpoint + path +
                           "?api_key=" + juce::URL::addEscapeChars(services.apiKey, true);
    for (const auto& parameter : query)
        address << "&" << parameter.first << "="
                << juce::URL::addEscapeChars(parameter.second, true);
    return address;
}

FetchRequest requestFor(const juce::String& address, int deadlineMs)
{
    FetchRequest request;
    request.url = address;
    request.deadlineMs = deadlineMs;
    return request;
}

// The reason shown to the user, translated (message thread).
juce::String shownFailure(FetchFailure failure, int status)
{
    // The template is translated while it still holds "%d" and the status goes in afterwards, so
    // one translation serves every status code. A template without "%d" is left as it is.
    return juce::translate(fetchFailureTemplate(failure)).replace("%d", juce::String(status));
}

// Handler for rows that only inform, such as a failure or "Nothing found".
void noAction(AbstractMenuItem&) {}

// What choosing a subtitle comes to, worked out on the worker.
struct Resolution
{
    // resolveSubtitle() fills one of the two and leaves the other empty; the caller tests only
    // this one.
    juce::String download; // the address to download, or
    juce::String browse;   // the page to open in the browser instead
};

// The download a site attempt on the text gives, or "" (a pattern that does
// not match, another site).
juce::String siteAttempt(const SubtitleSite& known, const juce::String& site, const char* text)
{
    return juce::String::fromUTF8(siteDownloadAddress(known, site, text).c_str());
}

// The page behind the address as zero-terminated bytes; false when nothing
// could be read.
bool fetchPage(const juce::String& address, FetchCancel& cancel, juce::MemoryBlock& page)
{
    FetchResult reply = fetchWeb(requestFor(address, pageDeadlineMs), &cancel);
    // An empty body counts as a failure too, but prints nothing, as there is no error text to go
    // with it.
    if (!reply.ok() || reply.body.isEmpty())
    {
        if (!reply.ok())
            std::cerr << "Moravio: subtitle page: " << reply.error << "\n";
        return false;
    }
    // The swap takes over the body without copying it. Whatever the buffer held from an earlier
    // page goes into the reply and is freed with it, so pointers into the old page end here.
    page.swapWith(reply.body);
    // Appends the terminator of the empty literal, one zero byte, because callers read the buffer
    // as a C string.
    page.append("", 1);
    return true;
}

// Resolves the service's page for one subtitle (worker).
Resolution resolveSubtitle(const juce::String& url, const juce::String& site,
                           const std::vector<SubtitleSite>& sites, FetchCancel& cancel)
{
    juce::MemoryBlock page;
    // Each way out without a download still names a page for the browser: the service's own page
    // until a link is found on it, and that link from then on.
    if (!fetchPage(url, cancel, page))
        return {{}, url};
    const juce::String link =
        juce::String::fromUTF8(subtitleLinkOnPage((const char*)page.getData(), site).c_str());
    if (link.isEmpty())
        return {{}, url};
    const std::string linkText = link.toStdString();
    // First the sites that can build the download address from the text of the link alone, since
    // they cost no further request. The first site in the list that gives an address wins.
    for (const auto& known : sites)
        if (known.onLinkItself)
            if (const juce::String address = siteAttempt(known, site, linkText.c_str());
                address.isNotEmpty())
                return {address, {}};
    // The buffer is reused for the second page, which is fine because the link was copied out of
    // the first one into its own string.
    if (cancel.cancelled() || !fetchPage(link, cancel, page))
        return {{}, link};
    // Then the sites whose pattern needs the linked page. The cancel flag is looked at before each
    // one, so a cancelled job does not work through the rest of the list.
    for (const auto& known : sites)
        if (!known.onLinkItself && !cancel.cancelled())
            if (const juce::String address = siteAttempt(known, site, (const char*)page.getData());
                address.isNotEmpty())
                return {address, {}};
    return {{}, link};
}

// Downloads and stores one subtitle (worker): the file, or why not.
StoredSubtitle downloadSubtitle(const juce::String& url, const juce::File& media,
                                const juce::String& lastOpenPath, const juce::String& language,
                                FetchCancel& cancel, FetchResult& reply)
{
    // The reply is handed back through the parameter so that storedOutcome() can tell the two
    // kinds of failure apart: reply.failure is set when the transfer failed and stays none when
    // only the storing did.
    reply = fetchWeb(requestFor(url, downloadDeadlineMs), &cancel);
    if (!reply.ok())
    {
        std::cerr << "Moravio: subtitle download: " << reply.error << "\n";
        return {};
    }
    // The name comes first because both the choice of the place and the storing need it.
    const juce::String name = downloadFileName(url, reply.headers, reply.body);
    StoredSubtitle stored =
        storeSubtitle(reply.body, name, subtitlePlace(media, lastOpenPath, language, name));
    if (stored.file == juce::File())
        std::cerr << "Moravio: subtitle download not stored: " << stored.failure << "\n";
    return stored;
}
} // namespace

SubtitleSeekerMenu::SubtitleSeekerMenu(MenuContext& context) : m_context(context), m_rest(context)
{
}

SubtitleSeekerMenu::~SubtitleSeekerMenu() = default;

Fetcher& SubtitleSeekerMenu::fetcher()
{
    // Made at the first search: no thread waits while the search is unused.
    if (m_fetcher == nullptr)
        m_fetcher = std::make_shared<Fetcher>("Subtitle search");
    return *m_fetcher;
}

bool SubtitleSeekerMenu::busy() const
{
    // Looks at the pointer instead of calling fetcher(), so that merely asking does not create the
    // worker.
    return m_fetcher != nullptr && m_fetcher->busy();
}

SubtitleServices SubtitleSeekerMenu::subtitleServices() const
{
    namespace k = moravio::settings;
    // Spaces are trimmed before the slashes, otherwise a trailing space would hide the slash from
    // the second trim: "host/api/ " becomes "host/api". The settings are read again on each call,
    // so a changed service applies from the next request on.
    auto host = [&](const k::Key<const char*>& key)
    { return k::get(m_context.settings(), key).trim().trimCharactersAtEnd("/"); };
    SubtitleServices s;
    s.searchEndpoint = host(k::subtitleSearchEndpoint);
    s.apiKey = k::get(m_context.settings(), k::subtitleSearchApiKey).trim();
    s.openSubtitlesDownloadHost = host(k::openSubtitlesDownloadHost);
    s.podnapisiSite = host(k::podnapisiSite);
    s.subsceneSite = host(k::subsceneSite);
    s.openSubtitlesName = k::get(m_context.settings(), k::openSubtitlesName);
    s.podnapisiName = k::get(m_context.settings(), k::podnapisiName);
    s.subsceneName = k::get(m_context.settings(), k::subsceneName);
    s.undertexterName = k::get(m_context.settings(), k::undertexterName);
    return s;
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeeker(AbstractMenuItem& item)
{
    VLCWrapper* const vlc = m_context.engine();
    // Without an engine there is no title to read, and the search goes out with an empty one.
    if (!vlc)
        return onMenuSearchSubtitleSeeker(item, juce::String());
    juce::String title = readableName(vlc->getCurrentPlayListItem());
    // The engine names an untagged episode file "Show S02E05", dropping what
    // followed the marker and with it the separator the marker needs; the
    // file's own name still carries it.
    const juce::String path = readableName(vlc->getCurrentMediaPath());
    // A stream's address is not an absolute path and gives an empty name, so the title from the
    // engine then stands.
    const juce::String fileName =
        juce::File::isAbsolutePath(path) ? juce::File(path).getFileName() : juce::String();
    int season = 0;
    int episode = 0;
    // The file name replaces the title only when the title has no usable marker and the file name
    // has one: "Show S02E05" fails for want of a separator, "Show.S02E05.720p.mkv" passes. The two
    // numbers are scratch here, as the overload works them out again from the title it gets.
    if (!isTVEpisode(normalizeSubtitleQuery(title), season, episode) &&
        isTVEpisode(normalizeSubtitleQuery(fileName), season, episode))
        title = fileName;
    onMenuSearchSubtitleSeeker(item, title);
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeeker(AbstractMenuItem&, juce::String title)
{
    // Off until listLevel() has result rows to show and turns it on again. The waiting, failed and
    // empty states therefore leave it off.
    m_context.setBrowsingFiles(false);
    const juce::String query = normalizeSubtitleQuery(title);
    int season = 0;
    int episode = 0;
    const bool isEpisode = isTVEpisode(query, season, episode);
    // The query is unescaped here because seekerRequest() escapes each value. Without this step a
    // "%25" in the words would be escaped a second time and arrive as "%2525".
    std::vector<std::pair<const char*, juce::String>> parameters = {
        {"q", juce::URL::removeEscapeChars(query)}, {"max_results", "100"}};
    if (isEpisode)
        parameters.push_back({"search_in", "tv_episodes"});
    const juce::String address = seekerRequest(subtitleServices(), "/search/", parameters);
    // The prefix before the line break keeps the keys of the three kinds of level apart. The
    // parser runs on the worker and fills a shared vector; the filler it returns runs later on the
    // message thread and can run again for each rebuild, so it must leave the vector unchanged.
    listLevel("search\n" + title, address,
              [this, isEpisode, season, episode](const juce::String& reply) -> Filler
              {
                  auto titles = std::make_shared<std::vector<SeekerTitle>>();
                  parseSeekerTitles(reply, isEpisode, *titles);
                  return [this, titles, isEpisode, season, episode]
                  {
                      // The season and episode found in the title travel on in the bound
                      // arguments, through the language level down to the subtitle list, where
                      // they narrow the request.
                      for (const auto& found : *titles)
                          m_context.menu().addMenuItem(
                              found.label, AbstractMenuItem::ActionOpensLevel,
                              boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdb, this,
                                          _1, found.imdb, isEpisode, season, episode),
                              nullptr);
                      // False makes listLevel() add the "Nothing found" row.
                      return !titles->empty();
                  };
              });
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdb(AbstractMenuItem&, juce::String imdb,
                                                        bool isEpisode, int season, int episode)
{
    m_context.setBrowsingFiles(false);
    const juce::String address =
        seekerRequest(subtitleServices(), "/get/title_languages/", {{"imdb", imdb}});
    listLevel("languages\n" + imdb, address,
              [this, imdb, isEpisode, season, episode](const juce::String& reply) -> Filler
              {
                  auto languages = std::make_shared<juce::StringArray>();
                  parseSeekerLanguages(reply, *languages);
                  return [this, languages, imdb, isEpisode, season, episode]
                  {
                      for (const auto& language : *languages)
                          m_context.menu().addMenuItem(
                              language, AbstractMenuItem::ActionOpensLevel,
                              boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdbLang,
                                          this, _1, imdb, language, isEpisode, season, episode),
                              nullptr);
                      return !languages->isEmpty();
                  };
              });
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdbLang(AbstractMenuItem&, juce::String imdb,
                                                            juce::String language, bool isEpisode,
                                                            int season, int episode)
{
    m_context.setBrowsingFiles(false);
    std::vector<std::pair<const char*, juce::String>> parameters = {{"imdb", imdb},
                                                                    {"language", language}};
    // Only here do the numbers reach the service, and without padding: season 2 and episode 5 go
    // out as season=2 and episode=5. For a film they are left out, as they hold no meaning then.
    if (isEpisode)
    {
        parameters.push_back({"search_in", "tv_episodes"});
        parameters.push_back({"season", juce::String(season)});
        parameters.push_back({"episode", juce::String(episode)});
    }
    const juce::String address =
        seekerRequest(subtitleServices(), "/get/title_subtitles/", parameters);
    // A call through a member pointer does not use the method's default argument, so the language
    // has to be bound explicitly below.
    void (SubtitleSeekerMenu::*download)(AbstractMenuItem&, juce::String, juce::String,
                                         juce::String) =
        &SubtitleSeekerMenu::onMenuDowloadSubtitleSeeker;
    // The whole address serves as the key, because this list depends on the title, the language
    // and the episode together.
    listLevel("subtitles\n" + address, address,
              [this, language, download](const juce::String& reply) -> Filler
              {
                  auto subtitles = std::make_shared<std::vector<SeekerSubtitle>>();
                  parseSeekerSubtitles(reply, *subtitles);
                  return [this, subtitles, language, download]
                  {
                      for (const auto& subtitle : *subtitles)
                          m_context.menu().addMenuItem(subtitle.label,
                                                       AbstractMenuItem::ActionAndRefresh,
                                                       boost::bind(download, this, _1, subtitle.url,
                                                                   subtitle.site, language),
                                                       nullptr);
                      return !subtitles->empty();
                  };
              });
}

// Normally runs twice for one opening. The first call finds no reply it may use, queues the
// request and adds the "Searching..." row. The reply then records the key and its rows, sets
// m_reuseShown and asks for a refresh, and the second call, with the same key, builds the rows
// from what was recorded.
void SubtitleSeekerMenu::listLevel(const juce::String& key, const juce::String& address,
                                   Parser parse)
{
    AbstractMenu& menu = m_context.menu();
    // The failure text belongs to the level where the download was started, so moving to another
    // level drops it.
    if (key != m_shownKey)
        m_status.clear();
    addStatusRow();
    if (key == m_shownKey && m_reuseShown)
    {
        // Good for one rebuild only. Opening the level again later finds the flag down and sends a
        // new request, unless a download or its outcome has raised it again.
        m_reuseShown = false;
        // A failure is tested first because it leaves m_shownRows null. Calling m_shownRows both
        // adds the rows and tells whether there were any.
        if (m_shownFailure != 0)
            menu.addMenuItem(shownFailure((FetchFailure)m_shownFailure, m_shownStatus),
                             AbstractMenuItem::ActionOnly, &noAction, nullptr);
        else if (m_shownRows && m_shownRows())
            m_context.setBrowsingFiles(true);
        else
            menu.addMenuItem(juce::translate("Nothing found"), AbstractMenuItem::ActionOnly,
                             &noAction, nullptr);
        // Offered after a good list as well as after a failure, so a list can be asked for again
        // without leaving the level.
        addRetryRow();
        return;
    }
    // The old reply is forgotten before the new request starts, so nothing stale is left to match
    // if that request is cancelled and records no outcome.
    m_shownKey.clear();
    m_shownRows = nullptr;
    m_shownFailure = 0;
    fetcher(); // made first: the row's token watches it
    auto pending = std::make_shared<PendingRequest>(m_fetcher, *menu.asComponent());
    // The job and the callbacks hold the token weakly; the strong reference that lasts is the one
    // in the "Searching..." row. When the row goes, the token goes with it and a late reply finds
    // nothing to update. A strong copy in setOnShownAgain would make the token own itself.
    const std::weak_ptr<PendingRequest> waiting = pending;
    const FetchRequest request = requestFor(address, listDeadlineMs);
    pending->setJob(fetcher().run(
        [this, request, parse, key, waiting](FetchCancel& cancel) -> std::function<void()>
        {
            // On the worker: uses only the captured copies. The m_ members are written in the
            // function returned below, which runs on the message thread, and so need no lock.
            const FetchResult reply = fetchWeb(request, &cancel);
            Filler rows;
            if (reply.ok())
                rows = parse(replyText(reply.body));
            else
                std::cerr << "Moravio: subtitle search: " << reply.error << "\n";
            const int failure = (int)reply.failure;
            const int status = reply.status;
            return [this, rows, failure, status, key, waiting]
            {
                // The row may have been removed, or its request given up, while the reply was on
                // its way. Its result must then not replace what another level has recorded since.
                const auto level = waiting.lock();
                if (level == nullptr || !level->stillWanted())
                    return;
                m_shownKey = key;
                m_shownRows = rows;
                m_shownFailure = failure;
                m_shownStatus = status;
                // Raised before the refresh, because the rebuild would otherwise take the level
                // for newly opened and send the same request again, without end.
                m_reuseShown = true;
                m_context.menu().forceMenuRefresh();
            };
        }));
    // Shown again after a hide cancelled it: the level asks again, later
    // (not inside the menu's own visibility change).
    pending->setOnShownAgain(
        [this, waiting]
        {
            m_context.invokeLater(
                [this, waiting]
                {
                    // Checked when the call runs, not when it is queued, as the row may have gone
                    // in between.
                    if (!waiting.expired())
                        m_context.menu().forceMenuRefresh();
                });
        });
    // The handler does nothing when chosen; it is there to own the token for as long as the row
    // exists.
    menu.addMenuItem(
        juce::translate("Searching..."), AbstractMenuItem::ActionOnly,
        [pending](AbstractMenuItem&) {}, nullptr);
}

void SubtitleSeekerMenu::addRetryRow()
{
    m_context.menu().addMenuItem(
        juce::translate("Retry..."), AbstractMenuItem::ActionAndRefresh,
        [this](AbstractMenuItem&)
        {
            // With the key empty no level can match it, so the refresh that follows this handler
            // sends a new request. Clearing m_reuseShown is not needed for that.
            m_shownKey.clear();
            m_shownRows = nullptr;
            m_shownFailure = 0;
            m_status.clear();
        },
        nullptr);
}

void SubtitleSeekerMenu::addStatusRow()
{
    // A running download takes precedence over an earlier failure.
    if (m_download != 0)
    {
        // Only the lifetime of this integer matters, its value is not read. The row's handler
        // holds the one lasting reference, so m_downloadRowWatch expires as soon as the row is
        // removed.
        const auto row = std::make_shared<int>(m_download);
        m_downloadRowWatch = row;
        m_context.menu().addMenuItem(
            juce::translate("Downloading..."), AbstractMenuItem::ActionOnly,
            [row](AbstractMenuItem&) {}, nullptr);
    }
    else if (m_status.isNotEmpty())
        m_context.menu().addMenuItem(m_status, AbstractMenuItem::ActionOnly, &noAction, nullptr);
}

void SubtitleSeekerMenu::onMenuDowloadSubtitleSeeker(AbstractMenuItem&, juce::String url,
                                                     juce::String site, juce::String language)
{
    // The sites, the playing file and the last folder are read here on the message thread and
    // copied into the job, which keeps the worker away from the settings and the engine. It also
    // ties the subtitle to the video playing when it was chosen, even if another starts meanwhile.
    const auto sites = subtitleSites(subtitleServices());
    const juce::File media = playingMedia();
    const juce::String lastOpenPath = settings::get(m_context.settings(), settings::lastOpenPath);
    startDownload(
        [this, url, site, sites, media, lastOpenPath, language](FetchCancel& cancel) -> Outcome
        {
            const Resolution resolution = resolveSubtitle(url, site, sites, cancel);
            if (resolution.download.isEmpty())
            {
                const juce::String page = resolution.browse;
                return [this, page] { openInBrowser(page); };
            }
            return storedOutcome(resolution.download, media, lastOpenPath, language, cancel);
        });
}

// For an address that already is the download: the same job as above without the resolving step.
void SubtitleSeekerMenu::onMenuDowloadOpenSubtitle(AbstractMenuItem&, juce::String url,
                                                   juce::String language)
{
    const juce::File media = playingMedia();
    const juce::String lastOpenPath = settings::get(m_context.settings(), settings::lastOpenPath);
    startDownload([this, url, media, lastOpenPath, language](FetchCancel& cancel) -> Outcome
                  { return storedOutcome(url, media, lastOpenPath, language, cancel); });
}

// Does the slow part on the worker and returns the rest as a function for the message thread,
// since the menu, the translations and the engine are used from there.
SubtitleSeekerMenu::Outcome SubtitleSeekerMenu::storedOutcome(const juce::String& url,
                                                              const juce::File& media,
                                                              const juce::String& lastOpenPath,
                                                              const juce::String& language,
                                                              FetchCancel& cancel)
{
    FetchResult reply;
    const StoredSubtitle stored =
        downloadSubtitle(url, media, lastOpenPath, language, cancel, reply);
    if (stored.file != juce::File())
    {
        const juce::File file = stored.file;
        return [this, file]
        {
            // startDownload() has already set m_download to 0 by now, so this rebuild drops the
            // "Downloading..." row.
            refreshDownloadLevel();
            m_context.loadSubtitle(file);
        };
    }
    const FetchFailure failure = reply.failure;
    const int status = reply.status;
    const juce::String why = stored.failure;
    return [this, failure, status, why]
    {
        // A failed transfer is explained by its failure code and status; with none, the file
        // arrived but was not stored, and the reason comes from storeSubtitle(). The text must be
        // in place before the refresh, which reads it in addStatusRow().
        m_status =
            failure != FetchFailure::none ? shownFailure(failure, status) : juce::translate(why);
        refreshDownloadLevel();
    };
}

void SubtitleSeekerMenu::refreshDownloadLevel()
{
    // The level with the row is no longer shown, so there is nothing to rebuild and the level now
    // open is left alone.
    if (m_downloadRowWatch.expired())
        return;
    // Lets the rebuild use the list already received instead of requesting it again just to change
    // the top row.
    m_reuseShown = true;
    m_context.menu().forceMenuRefresh();
}

void SubtitleSeekerMenu::startDownload(std::function<Outcome(FetchCancel&)> work)
{
    m_status.clear();
    // The row's level is rebuilt once the row has run: from its reply.
    m_reuseShown = true;
    // One download at a time: choosing another subtitle cancels the one before.
    if (m_download != 0)
        fetcher().cancel(m_download);
    m_download = fetcher().run(
        [this, work](FetchCancel& cancel) -> std::function<void()>
        {
            Outcome outcome = work(cancel);
            return [this, outcome]
            {
                // Cleared before the outcome runs, because the outcome may rebuild the level and
                // addStatusRow() would still show "Downloading..." for a number other than 0.
                m_download = 0;
                outcome();
            };
        });
}

juce::File SubtitleSeekerMenu::playingMedia()
{
    VLCWrapper* const vlc = m_context.engine();
    const juce::String path = vlc ? readableName(vlc->getCurrentMediaPath()) : juce::String();
    // The check comes first because juce::File expects an absolute path, which neither an empty
    // string nor a stream's address is.
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

void SubtitleSeekerMenu::openInBrowser(const juce::String& address)
{
    if (!isWebAddress(address))
    {
        std::cerr << "Moravio: not opening an address that is not http or https\n";
        return;
    }
    // An opener that was set replaces the system browser entirely, and no success is reported back
    // from it.
    if (m_browserOpener)
        m_browserOpener(address);
    else if (!openInWebBrowser(address))
        std::cerr << "Moravio: could not start the web browser\n";
}
} // namespace moravio::menus
