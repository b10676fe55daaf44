#include "StoredPropertiesFile.h"

#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"

#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
const char* const fileTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";
const int saveDelayMs = 1000;
const int lockTimeoutMs = 3000;

// The base must not save, since save() here does all the writing. Ignoring the case of key names
// has to match m_base and the merged array, or the merge would pair keys differently from the
// property set.
juce::PropertiesFile::Options unsavedOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Moravio";
    o.filenameSuffix = "xml";
    o.ignoreCaseOfKeyNames = true;
    o.millisecondsBeforeSaving = 0;
    o.doNotSave = true;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    return o;
}

// Replaces the content of `target` with the pairs, whose keys are unique
// (without regard to case: read() and merged() make them so).
// StringPairArray::set searches the keys each time, which for the 10,000
// records of a full file took seconds on the message thread at every save;
// the pairs are appended to its two arrays instead (its own members, which
// its accessors return), in one pass.
void assign(juce::StringPairArray& target, const StoredPropertiesFile::Pairs& pairs)
{
    target.clear();
    auto& keys = const_cast<juce::StringArray&>(target.getAllKeys());
    auto& values = const_cast<juce::StringArray&>(target.getAllValues());
    keys.ensureStorageAllocated((int)pairs.size());
    values.ensureStorageAllocated((int)pairs.size());
    for (const auto& pair : pairs)
    {
        keys.add(pair.first);
        values.add(pair.second);
    }
}

StoredPropertiesFile::Pairs pairsOf(const juce::StringPairArray& array)
{
    StoredPropertiesFile::Pairs pairs;
    pairs.reserve((size_t)array.size());
    for (int i = 0; i < array.size(); ++i)
        pairs.emplace_back(array.getAllKeys()[i], array.getAllValues()[i]);
    return pairs;
}

// FNV-1a over the bytes: tells a bad file seen again from a new one.
juce::uint64 fingerprint(const juce::MemoryBlock& bytes)
{
    juce::uint64 hash = 14695981039346656037ull;
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}
} // namespace

struct StoredPropertiesFile::Entries
{
    Pairs pairs; // oldest first, unique keys
    // False when the file held nothing readable (missing, empty, unreadable
    // or bad): there is then nothing of another player's to merge.
    bool readable = false;
};

StoredPropertiesFile::StoredPropertiesFile(const juce::File& file, int maxEntries, Keep keep,
                                           SafeFileReplace::Access access)
    : juce::PropertiesFile(juce::File(), unsavedOptions()), m_file(file),
      m_maxEntries(juce::jmax(1, maxEntries)), m_keep(keep), m_access(access)
{
    // Left by a player killed while saving.
    SafeFileReplace::removeLeftovers(m_file);
    SafeFileReplace::removeLeftovers(badCopy());
    const Entries loaded = read();
    assign(getAllProperties(), loaded.pairs);
    m_base = getAllProperties();
}

StoredPropertiesFile::~StoredPropertiesFile()
{
    m_timer.stopTimer();
    saveIfNeeded();
}

void StoredPropertiesFile::propertyChanged()
{
    m_needsWriting = true;
    // Each change restarts the delay, so a quick run of changes ends in one write.
    m_timer.startTimer(saveDelayMs);
}

void StoredPropertiesFile::keepBadCopy(const juce::MemoryBlock& bytes, const char* why)
{
    // The same bad content, read again at the next save, is copied once.
    const juce::uint64 hash = fingerprint(bytes);
    if (hash == m_badCopyFingerprint)
        return;
    m_badCopyFingerprint = hash;
    const juce::File copy = badCopy();
    SafeFileReplace::replaceWithData(copy, bytes.getData(), bytes.getSize(), m_access);
    std::cerr << "Moravio: " << m_file.getFullPathName() << " " << why << "; a copy is kept as "
              << copy.getFileName() << "\n";
}

juce::File StoredPropertiesFile::badCopy() const
{
    return m_file.getSiblingFile(m_file.getFileName() + ".bad");
}

StoredPropertiesFile::Entries StoredPropertiesFile::read()
{
    Entries entries;
    if (!m_file.existsAsFile() || m_file.getSize() == 0)
        return entries;
    juce::MemoryBlock bytes;
    if (m_file.getSize() > maxFileBytes)
    {
        // Only the start is copied: the rest would not be read either.
        juce::FileInputStream in(m_file);
        in.readIntoMemoryBlock(bytes, maxFileBytes);
        keepBadCopy(bytes, "is too large to read (only its start is copied)");
        return entries;
    }
    if (!m_file.loadFileAsData(bytes))
        return entries;
    const juce::String text(
        juce::CharPointer_UTF8(static_cast<const char*>(bytes.getData())),
        juce::CharPointer_UTF8(static_cast<const char*>(bytes.getData()) + bytes.getSize()));
    std::unique_ptr<juce::XmlElement> doc = juce::XmlDocument::parse(text);
    if (doc == nullptr || !doc->hasTagName(fileTag))
    {
        keepBadCopy(bytes, "is not a readable settings file");
        return entries;
    }
    // One pass; a key seen again replaces the earlier value in its place.
    std::unordered_map<juce::String, size_t> indexOfKey;
    for (auto* e : doc->getChildWithTagNameIterator(valueTag))
    {
        const juce::String name = e->getStringAttribute(nameAttribute);
        if (name.isEmpty())
            continue;
        const juce::String value =
            e->getFirstChildElement() != nullptr
                ? e->getFirstChildElement()->toString(
                      juce::XmlElement::TextFormat().singleLine().withoutHeader())
                : e->getStringAttribute(valueAttribute);
        const auto found = indexOfKey.emplace(name.toLowerCase(), entries.pairs.size());
        if (found.second)
            entries.pairs.emplace_back(name, value);
        else
            entries.pairs[found.first->second].second = value;
    }
    entries.readable = true;
    if ((int)entries.pairs.size() > m_maxEntries)
    {
        if (m_keep == Keep::Newest)
        {
            entries.pairs.erase(entries.pairs.begin(),
                                entries.pairs.end() - (std::ptrdiff_t)m_maxEntries);
        }
        else
        {
            entries.pairs.resize((size_t)m_maxEntries);
            keepBadCopy(bytes, "holds more entries than are read");
        }
    }
    return entries;
}

bool StoredPropertiesFile::saveIfNeeded()
{
    // The lock is re-entrant, so save() can take it again.
    const juce::ScopedLock sl(getLock());
    return !m_needsWriting || save();
}

StoredPropertiesFile::Pairs StoredPropertiesFile::merged(std::unordered_set<juce::String>& changed)
{
    const juce::StringPairArray& current = getAllProperties();
    Entries disk = read();
    if (!disk.readable)
    {
        // No other player's changes can be read: this player's state whole
        // (a bad file was kept as ".bad" by read()).
        for (int i = 0; i < current.size(); ++i)
            changed.insert(current.getAllKeys()[i].toLowerCase());
        return pairsOf(current);
    }
    // The file as the other player may have left it, then this player's
    // changes since the last read or write on top.
    juce::StringPairArray merged(true);
    assign(merged, disk.pairs);
    std::unordered_map<juce::String, int> baseIndex;
    for (int i = 0; i < m_base.size(); ++i)
        baseIndex.emplace(m_base.getAllKeys()[i].toLowerCase(), i);
    std::unordered_map<juce::String, int> currentIndex;
    for (int i = 0; i < current.size(); ++i)
    {
        const juce::String& key = current.getAllKeys()[i];
        currentIndex.emplace(key.toLowerCase(), i);
        const auto base = baseIndex.find(key.toLowerCase());
        if (base == baseIndex.end() ||
            m_base.getAllValues()[base->second] != current.getAllValues()[i])
        {
            merged.set(key, current.getAllValues()[i]);
            changed.insert(key.toLowerCase());
        }
    }
    for (int i = 0; i < m_base.size(); ++i)
        if (currentIndex.count(m_base.getAllKeys()[i].toLowerCase()) == 0)
            merged.remove(juce::StringRef(m_base.getAllKeys()[i]));
    return pairsOf(merged);
}

bool StoredPropertiesFile::save()
{
    const juce::ScopedLock sl(getLock());
    m_timer.stopTimer();
    StoredFileLock fileLock(m_file);
    const auto locked = fileLock.acquire(lockTimeoutMs);
    if (locked != StoredFileLock::Result::locked)
    {
        // Never written unlocked: a later save merges this one's changes.
        if (locked == StoredFileLock::Result::timedOut)
            m_timer.startTimer(saveDelayMs);
        return false;
    }

    std::unordered_set<juce::String> changed; // keys set here since the last read or write
    auto pairs = merged(changed);
    if ((int)pairs.size() > m_maxEntries)
    {
        if (m_keep == Keep::Newest)
        {
            pairs.erase(pairs.begin(), pairs.end() - (std::ptrdiff_t)m_maxEntries);
        }
        else
        {
            // The last of the entries this player did not set go first.
            size_t excess = pairs.size() - (size_t)m_maxEntries;
            for (size_t i = pairs.size(); i-- > 0 && excess > 0;)
                if (changed.count(pairs[i].first.toLowerCase()) == 0)
                {
                    pairs.erase(pairs.begin() + (std::ptrdiff_t)i);
                    --excess;
                }
            pairs.resize(juce::jmin(pairs.size(), (size_t)m_maxEntries));
        }
    }

    juce::XmlElement doc(fileTag);
    for (const auto& pair : pairs)
    {
        auto* e = doc.createNewChildElement(valueTag);
        e->setAttribute(nameAttribute, pair.first);
        // A value that is itself XML is stored as an element, as JUCE does.
        if (auto child = juce::parseXML(pair.second))
            e->addChildElement(child.release());
        else
            e->setAttribute(valueAttribute, pair.second);
    }
    juce::MemoryOutputStream out;
    doc.writeTo(out, {});
    if (!SafeFileReplace::replaceWithData(m_file, out.getData(), out.getDataSize(), m_access))
        return false;
    assign(getAllProperties(), pairs);
    m_base = getAllProperties();
    m_needsWriting = false;
    return true;
}
