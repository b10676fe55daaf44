#pragma once

#include "files/SafeFileReplace.h"

#include <juce_data_structures/juce_data_structures.h>

#include <unordered_set>
#include <utility>
#include <vector>

// "settings.xml" or "mediaTimes.xml": a juce::PropertiesFile in JUCE's XML
// format, keys compared without regard to case, saved one second after the
// last change and when destroyed. Unlike juce::PropertiesFile it
// - loads in linear time, and at most `maxEntries` entries (a foreign file
//   of 100 000 entries would otherwise take minutes), keeping the first or
//   the newest ones;
// - keeps a file it cannot read (junk, cut short, too large, or with more
//   entries than it loads) beside the original as "<name>.bad", one copy,
//   with one line on standard error, before anything replaces it;
// - replaces the file only once the new content is wholly on disk, and so
//   that a kill or a power cut leaves the old or the new content
//   (SafeFileReplace); temporary files of killed players are removed when
//   the object is made;
// - merges at each save, under the file's StoredFileLock: this player's own
//   changes since it last read or wrote the file (keys set, keys removed)
//   are applied to what the file holds then, and every other entry is kept
//   as the file has it. A file that holds nothing readable at that moment
//   (missing, empty, unreadable, bad: kept as ".bad" as at load) counts as no
//   change from outside, and this player's entries are written whole. A lock
//   not taken within 3 s skips the save, which is tried again a second
//   later; a lock file that cannot be opened skips every save (reported
//   once).
//
// The juce::PropertiesFile base is built without a file and never saves
// itself; getFile() is therefore empty: use file(). Message thread, like
// the base's delayed save.
class StoredPropertiesFile : public juce::PropertiesFile
{
public:
    enum class Keep
    {
        First,  // settings: the first entries; dropping any keeps a .bad copy
        Newest, // records, oldest first: the last entries
    };

    // Key and value pairs, in the file's order.
    using Pairs = std::vector<std::pair<juce::String, juce::String>>;

    // OwnerOnly for a file that holds secrets: it and its ".bad" copy are
    // then readable by their owner alone (see SafeFileReplace::Access).
    StoredPropertiesFile(const juce::File& file, int maxEntries, Keep keep,
                         SafeFileReplace::Access access = SafeFileReplace::Access::AsBefore);
    ~StoredPropertiesFile() override;

    const juce::File& file() const { return m_file; }
    // Writes now (merged as above); false when the write failed or was
    // skipped, the file then left as it was and the values kept for the
    // next try.
    bool save();
    bool saveIfNeeded();

    // The largest file that is read; a larger one is kept as ".bad".
    static constexpr juce::int64 maxFileBytes = 32 * 1024 * 1024;

private:
    struct Entries;
    void propertyChanged() override;
    Entries read();
    // The pairs to write: the disk's merged with this player's changes;
    // `changed` receives the (lower-case) keys this player set.
    Pairs merged(std::unordered_set<juce::String>& changed);
    juce::File badCopy() const;
    void keepBadCopy(const juce::MemoryBlock& bytes, const char* why);

    struct SaveTimer : juce::Timer
    {
        explicit SaveTimer(StoredPropertiesFile& owner) : m_owner(owner) {}
        void timerCallback() override { m_owner.saveIfNeeded(); }
        StoredPropertiesFile& m_owner;
    };

    juce::File m_file;
    int m_maxEntries;
    Keep m_keep;
    SafeFileReplace::Access m_access;
    juce::StringPairArray m_base{true}; // the file's entries when last read or written
    bool m_needsWriting = false;
    juce::uint64 m_badCopyFingerprint = 0; // of the bad content last copied
    SaveTimer m_timer{*this};
};
