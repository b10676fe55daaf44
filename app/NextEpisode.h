#pragma once

#include <juce_core/juce_core.h>

class MediaKinds;

// Which item follows an episode that has ended: the episode of the same
// series (files/MediaTitle: the title, the season and episode numbers) that
// comes next by its numbers, in the episode's folder or in the next season's
// folder beside it ("Season 2" after "Season 1"); for an episode without a
// season ("Coast.Guard.E07"), the next episode of the series in the
// folder's name order (natural order: "E7" before "E10").
// Only episodes have a next one: a film, or the last episode, has none.
// Lists one or two folders; message thread (it runs at an item's end).
class NextEpisode
{
public:
    // The next episode's file, or juce::File() for none.
    static juce::File after(const juce::File& ended, const MediaKinds& kinds);
};
