#include "NextEpisode.h"

#include "files/FolderListing.h"
#include "files/MediaKinds.h"
#include "files/MediaTitle.h"

#include <algorithm>
#include <utility>

namespace
{
struct Episode
{
    juce::File file;
    MediaTitle title;
};

// The episodes of the series in the folder, in natural name order.
juce::Array<Episode> episodesIn(const juce::File& folder, const juce::String& series,
                                const MediaKinds& kinds)
{
    juce::Array<juce::File> files = listFolder(folder, juce::File::findFiles, true);
    std::sort(files.begin(), files.end(),
              [](const juce::File& a, const juce::File& b)
              { return a.getFileName().compareNatural(b.getFileName()) < 0; });
    juce::Array<Episode> episodes;
    for (const auto& file : files)
    {
        if (kinds.kindOf(file) != MediaKind::video)
            continue;
        MediaTitle title = MediaTitle::fromPath(file.getFullPathName(), MediaTitle::Kind::file);
        if (title.episode() >= 0 && title.title().equalsIgnoreCase(series))
            episodes.add({file, std::move(title)});
    }
    return episodes;
}

// The episode with the smallest (season, episode) after the given ones.
juce::File firstAfter(const juce::Array<Episode>& episodes, int season, int episode)
{
    const Episode* best = nullptr;
    const auto key = [](const MediaTitle& t) { return std::make_pair(t.season(), t.episode()); };
    for (const auto& candidate : episodes)
        if (key(candidate.title) > std::make_pair(season, episode) &&
            (best == nullptr || key(candidate.title) < key(best->title)))
            best = &candidate;
    return best != nullptr ? best->file : juce::File();
}

// The folder of the season after this one beside the given season folder.
juce::File nextSeasonFolder(const juce::File& seasonFolder, int season)
{
    for (const auto& sibling :
         listFolder(seasonFolder.getParentDirectory(), juce::File::findDirectories, true))
    {
        const MediaTitle title =
            MediaTitle::fromPath(sibling.getFullPathName(), MediaTitle::Kind::folder);
        if (title.season() == season + 1 && title.episode() < 0)
            return sibling;
    }
    return {};
}
} // namespace

juce::File NextEpisode::after(const juce::File& ended, const MediaKinds& kinds)
{
    const MediaTitle title = MediaTitle::fromPath(ended.getFullPathName(), MediaTitle::Kind::file);
    if (title.episode() < 0)
        return {};
    const juce::File folder = ended.getParentDirectory();
    const juce::Array<Episode> episodes = episodesIn(folder, title.title(), kinds);
    if (title.season() >= 0)
    {
        const juce::File next = firstAfter(episodes, title.season(), title.episode());
        if (next != juce::File())
            return next;
        const juce::File nextSeason = nextSeasonFolder(folder, title.season());
        if (nextSeason == juce::File())
            return {};
        return firstAfter(episodesIn(nextSeason, title.title(), kinds), title.season(), -1);
    }
    // Numbered without a season ("Coast.Guard.E07"): the episode listed
    // after this one.
    for (int i = 0; i + 1 < episodes.size(); ++i)
        if (episodes.getReference(i).file == ended)
            return episodes.getReference(i + 1).file;
    return {};
}
