// libFuzzer entry: the subtitle search's reply parsers (the REST service's
// JSON replies among them), the reply decoding, the site patterns and the
// archive ranking on arbitrary bytes. Any input must end without a crash, a
// hang or a sanitizer report.
#include "files/MediaFiles.h"
#include "net/WebFetch.h"
#include "subtitles/OpenSubtitlesRest.h"
#include "subtitles/SubtitleDownload.h"
#include "subtitles/SubtitleSeekerReplies.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleSites.h"
#include "subtitles/TitleAnalysis.h"
#include "subtitles/ZipEntrySorter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// The same text goes to all three parsers, whatever reply it resembles. The results are dropped,
// since only a crash, hang or sanitizer report counts.
void parseReplies(const juce::String& text)
{
    std::vector<SeekerTitle> titles;
    parseSeekerTitles(text, true, titles);
    juce::StringArray languages;
    parseSeekerLanguages(text, languages);
    std::vector<SeekerSubtitle> subtitles;
    parseSeekerSubtitles(text, subtitles);
}

// The REST service's search, log-in and download replies.
void parseRestReplies(const juce::String& text)
{
    std::vector<opensubtitles::Found> found;
    opensubtitles::parseSearchReply(text, found);
    opensubtitles::rankFound(found);
    opensubtitles::Account account;
    account.endpoint = "https://api.opensubtitles.com/api/v1";
    opensubtitles::Session session;
    opensubtitles::parseLoginReply(text, account, session);
    opensubtitles::DownloadLink link;
    opensubtitles::parseDownloadReply(text, link);
    opensubtitles::searchLanguages(text, text);
}

void matchSites(const juce::MemoryBlock& bytes)
{
    // The copy adds the terminating zero that the raw bytes lack. The matchers get no length, so a
    // zero byte inside the input ends the page early.
    std::string page(static_cast<const char*>(bytes.getData()), bytes.getSize());
    SubtitleServices services;
    services.openSubtitlesName = "Opensubtitles.org";
    services.podnapisiName = "Podnapisi.net";
    services.subsceneName = "Subscene.com";
    services.undertexterName = "Undertexter.se";
    subtitleLinkOnPage(page.c_str(), "Opensubtitles.org");
    for (const auto& site : subtitleSites(services))
        siteDownloadAddress(site, site.name, page.c_str());
}

void rankArchive(const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream in(bytes, false);
    juce::ZipFile zip(in);
    juce::Array<const juce::ZipFile::ZipEntry*> entries;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        entries.add(zip.getEntry(i));
    std::set<juce::String> subtitles = subtitleExtensions();
    subtitles.erase("txt");
    const ZipEntrySorter sorter({subtitles, {"txt"}});
    entries.sort(sorter);
}
// A download as it comes: stored (unpacked when it is an archive) into a
// scratch folder, which is emptied again; its name read from the reply's
// own text as a header would give it.
void storeDownload(const juce::MemoryBlock& bytes, const juce::String& text)
{
    static const juce::File folder =
        juce::File::createTempFile("moravio-fuzz").getNonexistentSibling();
    folder.createDirectory();
    juce::StringPairArray headers(true);
    headers.set("Content-Disposition", "attachment; filename=" + text.substring(0, 200));
    const juce::String name =
        downloadFileName("http://h/" + text.substring(0, 100), headers, bytes);
    storeSubtitle(bytes, name,
                  subtitlePlace({}, folder.getFullPathName(), text.substring(0, 40), name));
    for (const auto& child : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        child.deleteRecursively();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes(data, size);
    const juce::String text = replyText(bytes);
    parseReplies(text);
    parseRestReplies(text);
    matchSites(bytes);
    rankArchive(bytes);
    storeDownload(bytes, text);
    int season = 0;
    int episode = 0;
    isTVEpisode(normalizeSubtitleQuery(text), season, episode);
    return 0;
}
