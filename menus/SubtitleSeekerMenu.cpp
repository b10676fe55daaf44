// The online subtitle search: the titles matching the media being played,
// the languages of a title, the subtitles in a language, and resolving a
// chosen subtitle to a download on its site (else its page in the browser),
// and downloading it.
// Every request is synchronous, on the message thread, inside the menu
// action; each level is rebuilt from its bound arguments alone.
#include "SubtitleSeekerMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "menu/AbstractMenu.h"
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
const int listTimeoutMs = 10000;
const int pageTimeoutMs = 30000;
const int downloadTimeoutMs = 30000;

// The request address: the service's endpoint, the path and the query. Values
// are escaped, so "&", "#" or "=" in a title stay in the search words; "+"
// and "%25" of the search words keep their meaning. A key with an empty value
// is sent as "key=".
juce::String seekerRequest(const SubtitleServices& services, const char* path,
                           const std::vector<std::pair<const char*, juce::String>>& query)
{
    juce::String address = services.searchEndpoint + path +
                           "?api_key=" + juce::URL::addEscapeChars(services.apiKey, true);
    for (const auto& parameter : query)
        address << "&" << parameter.first << "="
                << juce::URL::addEscapeChars(parameter.second, true);
    return address;
}

// The reply's text, or nothing when no connection could be made. The key is
// in the query, so only the path is ever printed.
bool fetchReply(const juce::String& request, juce::String& text)
{
    FetchRequest fetch;
    fetch.url = request;
    fetch.deadlineMs = listTimeoutMs;
    const FetchResult reply = fetchWeb(fetch);
    if (!reply.ok())
    {
        std::cerr << "Moravio: subtitle search unreachable ("
                  << request.upToFirstOccurrenceOf("?", false, false) << ")\n";
        return false;
    }
    text = replyText(reply.body);
    return true;
}

// The page behind the address as zero-terminated bytes; false when nothing
// could be read.
bool fetchPage(const juce::String& address, juce::MemoryBlock& page)
{
    page.reset();
    FetchRequest fetch;
    fetch.url = address;
    fetch.deadlineMs = pageTimeoutMs;
    FetchResult reply = fetchWeb(fetch);
    if (!reply.ok() || reply.body.isEmpty())
        return false;
    page.swapWith(reply.body);
    page.append("", 1);
    return true;
}
} // namespace

SubtitleServices SubtitleSeekerMenu::subtitleServices() const
{
    namespace k = moravio::settings;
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
    if (!vlc)
        return onMenuSearchSubtitleSeeker(item, juce::String());
    juce::String title = readableName(vlc->getCurrentPlayListItem());
    // The engine names an untagged episode file "Show S02E05", dropping what
    // followed the marker and with it the separator the marker needs; the
    // file's own name still carries it.
    const juce::String path = readableName(vlc->getCurrentMediaPath());
    const juce::String fileName =
        juce::File::isAbsolutePath(path) ? juce::File(path).getFileName() : juce::String();
    int season = 0;
    int episode = 0;
    if (!isTVEpisode(normalizeSubtitleQuery(title), season, episode) &&
        isTVEpisode(normalizeSubtitleQuery(fileName), season, episode))
        title = fileName;
    onMenuSearchSubtitleSeeker(item, title);
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeeker(AbstractMenuItem&, juce::String title)
{
    m_context.setBrowsingFiles(false);
    const juce::String query = normalizeSubtitleQuery(title);
    int season = 0;
    int episode = 0;
    const bool isEpisode = isTVEpisode(query, season, episode);
    const SubtitleServices services = subtitleServices();
    std::vector<std::pair<const char*, juce::String>> parameters = {
        {"q", juce::URL::removeEscapeChars(query)}, {"max_results", "100"}};
    if (isEpisode)
        parameters.push_back({"search_in", "tv_episodes"});

    void (SubtitleSeekerMenu::*again)(AbstractMenuItem&, juce::String) =
        &SubtitleSeekerMenu::onMenuSearchSubtitleSeeker;
    const auto retry = boost::bind(again, this, _1, title);
    juce::String reply;
    if (!fetchReply(seekerRequest(services, "/search/", parameters), reply))
    {
        m_context.menu().addMenuItem(juce::translate("Network error, Retry..."),
                                     AbstractMenuItem::ActionAndRefresh, retry, nullptr);
        return;
    }
    std::vector<SeekerTitle> titles;
    if (parseSeekerTitles(reply, isEpisode, titles))
        m_context.setBrowsingFiles(true);
    for (const auto& found : titles)
        m_context.menu().addMenuItem(
            found.label, AbstractMenuItem::ActionOpensLevel,
            boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdb, this, _1, found.imdb,
                        isEpisode, season, episode),
            nullptr);
    m_context.menu().addMenuItem(juce::translate("Retry..."), AbstractMenuItem::ActionAndRefresh,
                                 retry, nullptr);
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdb(AbstractMenuItem&, juce::String imdb,
                                                        bool isEpisode, int season, int episode)
{
    m_context.setBrowsingFiles(false);
    const SubtitleServices services = subtitleServices();
    const auto retry = boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdb, this, _1,
                                   imdb, isEpisode, season, episode);
    juce::String reply;
    if (!fetchReply(seekerRequest(services, "/get/title_languages/", {{"imdb", imdb}}), reply))
    {
        m_context.menu().addMenuItem(juce::translate("Network error, Retry..."),
                                     AbstractMenuItem::ActionAndRefresh, retry, nullptr);
        return;
    }
    juce::StringArray languages;
    if (parseSeekerLanguages(reply, languages))
        m_context.setBrowsingFiles(true);
    for (const auto& language : languages)
        m_context.menu().addMenuItem(
            language, AbstractMenuItem::ActionOpensLevel,
            boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdbLang, this, _1, imdb,
                        language, isEpisode, season, episode),
            nullptr);
    m_context.menu().addMenuItem(juce::translate("Retry..."), AbstractMenuItem::ActionAndRefresh,
                                 retry, nullptr);
}

void SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdbLang(AbstractMenuItem&, juce::String imdb,
                                                            juce::String language, bool isEpisode,
                                                            int season, int episode)
{
    m_context.setBrowsingFiles(false);
    const SubtitleServices services = subtitleServices();
    std::vector<std::pair<const char*, juce::String>> parameters = {{"imdb", imdb},
                                                                    {"language", language}};
    if (isEpisode)
    {
        parameters.push_back({"search_in", "tv_episodes"});
        parameters.push_back({"season", juce::String(season)});
        parameters.push_back({"episode", juce::String(episode)});
    }
    const auto retry = boost::bind(&SubtitleSeekerMenu::onMenuSearchSubtitleSeekerImdbLang, this,
                                   _1, imdb, language, isEpisode, season, episode);
    juce::String reply;
    if (!fetchReply(seekerRequest(services, "/get/title_subtitles/", parameters), reply))
    {
        m_context.menu().addMenuItem(juce::translate("Network error, Retry..."),
                                     AbstractMenuItem::ActionAndRefresh, retry, nullptr);
        return;
    }
    std::vector<SeekerSubtitle> subtitles;
    if (parseSeekerSubtitles(reply, subtitles))
        m_context.setBrowsingFiles(true);
    for (const auto& subtitle : subtitles)
        m_context.menu().addMenuItem(subtitle.label, AbstractMenuItem::ActionAndRefresh,
                                     boost::bind(&SubtitleSeekerMenu::onMenuDowloadSubtitleSeeker,
                                                 this, _1, subtitle.url, subtitle.site),
                                     nullptr);
    m_context.menu().addMenuItem(juce::translate("Retry..."), AbstractMenuItem::ActionAndRefresh,
                                 retry, nullptr);
}

void SubtitleSeekerMenu::onMenuDowloadSubtitleSeeker(AbstractMenuItem& item, juce::String url,
                                                     juce::String site)
{
    juce::MemoryBlock page;
    if (!fetchPage(url, page))
    {
        openInBrowser(url);
        return;
    }
    const juce::String link =
        juce::String::fromUTF8(subtitleLinkOnPage((const char*)page.getData(), site).c_str());
    if (link.isEmpty())
    {
        openInBrowser(url);
        return;
    }
    const auto sites = subtitleSites(subtitleServices());
    std::string linkText = link.toStdString();
    for (const auto& known : sites)
        if (known.onLinkItself &&
            downloadedSubtitleSeekerResult(item, site, &linkText[0], known.name, known.pattern,
                                           known.addressFormat))
            return;
    if (!fetchPage(link, page))
    {
        openInBrowser(link);
        return;
    }
    for (const auto& known : sites)
        if (!known.onLinkItself &&
            downloadedSubtitleSeekerResult(item, site, (char*)page.getData(), known.name,
                                           known.pattern, known.addressFormat))
            return;
    openInBrowser(link);
}

bool SubtitleSeekerMenu::downloadedSubtitleSeekerResult(AbstractMenuItem& item,
                                                        const juce::String& site, char* text,
                                                        const juce::String& siteLabel,
                                                        const std::string& pattern,
                                                        const std::string& addressFormat)
{
    const SubtitleSite known{siteLabel, pattern, addressFormat};
    const std::string address = siteDownloadAddress(known, site, text);
    if (address.empty())
        return false;
    onMenuDowloadOpenSubtitle(item, juce::String::fromUTF8(address.c_str()));
    return true;
}

void SubtitleSeekerMenu::openInBrowser(const juce::String& address)
{
    if (!isWebAddress(address))
    {
        std::cerr << "Moravio: not opening an address that is not http or https\n";
        return;
    }
    if (m_browserOpener)
        m_browserOpener(address);
    else if (!openInWebBrowser(address))
        std::cerr << "Moravio: could not start the web browser\n";
}

void SubtitleSeekerMenu::onMenuDowloadOpenSubtitle(AbstractMenuItem&, juce::String url)
{
    VLCWrapper* const vlc = m_context.engine();
    FetchRequest fetch;
    fetch.url = url;
    fetch.deadlineMs = downloadTimeoutMs;
    const FetchResult reply = fetchWeb(fetch);
    if (!reply.ok() || reply.body.isEmpty())
        return;
    const juce::String mediaPath = vlc ? readableName(vlc->getCurrentMediaPath()) : juce::String();
    const juce::File media =
        juce::File::isAbsolutePath(mediaPath) ? juce::File(mediaPath) : juce::File();
    const juce::File folder =
        downloadFolder(settings::get(m_context.settings(), settings::lastOpenPath), media);
    const juce::File stored =
        storeSubtitle(reply.body, downloadFileName(url, reply.headers, reply.body), folder);
    if (stored != juce::File())
        m_context.loadSubtitle(stored);
}
} // namespace moravio::menus
