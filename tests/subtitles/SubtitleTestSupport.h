#pragma once

#include "support/LocalHttpServer.h"
#include "engine/VLCWrapper.h"
#include "menus/OptionMenuSupport.h"
#include "menus/PlayerMenus.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace moravio::test
{
// A zip archive of the given (stored path, content) entries, in that order,
// stored (compression 0) or deflated (1 to 9).
inline juce::MemoryBlock makeZip(const std::vector<std::pair<juce::String, juce::String>>& entries,
                                 int compression = 0)
{
    juce::ZipFile::Builder builder;
    for (const auto& entry : entries)
        builder.addEntry(new juce::MemoryInputStream(entry.second.toRawUTF8(),
                                                     entry.second.getNumBytesAsUTF8(), true),
                         compression, entry.first, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// A search reply of the service holding the items.
inline juce::String items(const juce::String& inner)
{
    return "<?xml version=\"1.0\"?><results><items>" + inner + "</items></results>";
}

inline juce::String repeated(char c, int count)
{
    return juce::String::repeatedString(juce::String::charToString(c), count);
}

// A subtitle file of one cue shown from 0 to 60 s.
inline juce::String srtText(const juce::String& text)
{
    return "1\n00:00:00,000 --> 00:01:00,000\n" + text + "\n\n";
}

inline LocalHttpServer::Reply replyOf(const juce::MemoryBlock& body, juce::StringArray headers = {})
{
    LocalHttpServer::Reply reply;
    reply.body.append(body.getData(), body.getSize());
    reply.headers = std::move(headers);
    return reply;
}

// A player window whose subtitle services are the local server; the
// addresses handed to the browser are recorded.
class SubtitleFixture : public OptionMenuFixture
{
protected:
    void openWithServices(const juce::String& moreSettings = {})
    {
        writeWindowedSettings(serviceSettings(server.base()) + moreSettings);
        open();
        menus->subtitleSeeker().setBrowserOpener([this](const juce::String& address) { browsed.add(address); });
    }

    static juce::String serviceSettings(const juce::String& base)
    {
        juce::String s;
        s << value("SETTINGS_SUBTITLESEEKER_ENDPOINT", base + "/api")
          << value("SETTINGS_SUBTITLESEEKER_API_KEY", "0123456789abcdef0123456789abcdef01234567")
          << value("SETTINGS_OPENSUBTITLES_DOWNLOAD_HOST", base + "/os")
          << value("SETTINGS_PODNAPISI_SITE", base + "/pn")
          << value("SETTINGS_SUBSCENE_SITE", base + "/ss");
        return s;
    }
    static juce::String value(const juce::String& name, const juce::String& text)
    {
        return "<VALUE name=\"" + name + "\" val=\"" + text + "\"/>";
    }

    // The number of subtitle tracks the engine lists for the playing clip.
    int subtitleTracks() { return (int)window->getVlc()->getSubtitles().size(); }
    // Waits until the engine lists more subtitle tracks than before.
    bool waitForTracksAbove(int before)
    {
        return pumpUntil([&] { return subtitleTracks() > before; }, 10000);
    }

    // Waits until the search's requests and downloads are done and the level
    // shows their outcome (no "Searching..." or "Downloading..." row).
    bool settle(int timeoutMs = 20000)
    {
        return pumpUntil(
            [&]
            {
                const juce::StringArray rows = level();
                return !menus->subtitleSeeker().busy() && !rows.contains("Searching...") &&
                       !rows.contains("Downloading...");
            },
            timeoutMs);
    }

    LocalHttpServer server;
    juce::StringArray browsed;
};
} // namespace moravio::test
