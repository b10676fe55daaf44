/*
 * Turns a link or page into a download address: a site's pattern captures one group, which then
 * fills the "%s" of that site's address format. Both lookups match through firstGroup, where a
 * pattern failure becomes false, and they pass it on as an empty string. The site table is built
 * anew from the services given.
 */
#include "SubtitleSites.h"

#include <boost/format.hpp>
#include <boost/regex.hpp>

#include <iostream>

std::vector<SubtitleSite> subtitleSites(const SubtitleServices& s)
{
    // For OpenSubtitles, a link holding "/subtitles/123/" captures "123", and the address ends in
    // "/en/download/sub/123".
    return {
        {s.openSubtitlesName, "/subtitles/([^/]*)/",
         s.openSubtitlesDownloadHost.toStdString() + "/en/download/sub/%s", true},
        {s.podnapisiName, "<a[^>]*class=\"button big download\"[^>]*href=\"([^\"]*)\"[^>]*>",
         s.podnapisiSite.toStdString() + "%s", false},
        {s.subsceneName, "<a.*href=\"([^\"]*)\".*id=\"downloadButton\".*>",
         s.subsceneSite.toStdString() + "%s", false},
        {s.undertexterName, "<a[^>]*title=\"Download subtitle to[^\"][^>]*\".*href=\"([^\"]*)\".*>",
         "%s", false},
    };
}

bool firstGroup(const std::string& pattern, const char* text, std::string& group)
{
    try
    {
        // Compiling sits inside the try because the constructor throws on a malformed pattern, as
        // the search does on one too complex.
        const boost::regex expression(pattern, boost::regex::perl | boost::regex::icase);
        boost::cmatch match;
        if (!boost::regex_search(text, match, expression))
            return false;
        group = match[1].str();
        return true;
    }
    catch (const std::exception& error)
    {
        std::cerr << "Moravio: subtitle page not matched: " << error.what() << "\n";
        return false;
    }
}

std::string subtitleLinkOnPage(const char* page, const juce::String& site)
{
    std::string link;
    if (!firstGroup("href=\"([^\"]*" + site.toStdString() + "[^\"]*)", page, link))
        return {};
    return link;
}

std::string siteDownloadAddress(const SubtitleSite& site, const juce::String& siteValue,
                                const char* text)
{
    if (siteValue != site.name)
        return {};
    std::string group;
    if (!firstGroup(site.pattern, text, group))
        return {};
    try
    {
        return (boost::format(site.addressFormat) % group).str();
    }
    catch (const std::exception& error)
    {
        std::cerr << "Moravio: no download address for " << site.name << ": " << error.what()
                  << "\n";
        return {};
    }
}
