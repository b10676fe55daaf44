/*
 * Parses mount table text into entries and finds the one whose mount point holds a path. Lines are
 * split at blanks before their first two fields are unescaped, and lookups then compare whole path
 * components.
 */
#include "files/MountTable.h"

namespace
{
bool isOctalDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '7';
}

// Undoes the "\ooo" escapes the kernel and fstab use for blanks and
// backslashes; the result is read as UTF-8.
juce::String unescape(const juce::String& field)
{
    const std::string raw = field.toStdString();
    std::string bytes;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        // For example, "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. An incomplete escape is
        // copied as it stands.
        if (raw[i] == '\\' && i + 3 < raw.size() && isOctalDigit(raw[i + 1]) &&
            isOctalDigit(raw[i + 2]) && isOctalDigit(raw[i + 3]))
        {
            bytes += (char)((raw[i + 1] - '0') * 64 + (raw[i + 2] - '0') * 8 + (raw[i + 3] - '0'));
            i += 3;
        }
        else
            bytes += raw[i];
    }
    return juce::String::fromUTF8(bytes.data(), (int)bytes.size());
}
} // namespace

MountTable::MountTable(const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines(text);
    for (const auto& line : lines)
    {
        const juce::String trimmed = line.trim();
        if (trimmed.isEmpty() || trimmed.startsWithChar('#'))
            continue;
        juce::StringArray fields;
        fields.addTokens(trimmed, " \t", "");
        fields.removeEmptyStrings();
        if (fields.size() < 3)
            continue;
        // Unescaping before the split would break a mount point such as "/mnt/My\040Disk" into two
        // fields.
        m_entries.push_back({unescape(fields[0]), unescape(fields[1]), fields[2]});
    }
}

MountTable MountTable::fromFile(const juce::File& file)
{
    // Kernel tables report a size of 0, so read the stream to its end.
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return {};
    return MountTable(in.readEntireStreamAsString());
}

bool MountTable::isWithin(const juce::String& path, const juce::String& mountPoint)
{
    if (mountPoint.isEmpty() || !mountPoint.startsWithChar('/'))
        return false;
    if (mountPoint == "/")
        return path.startsWithChar('/');
    // The added slash keeps "/mnt/usb2" from counting as inside "/mnt/usb".
    return path == mountPoint || path.startsWith(mountPoint + "/");
}

const MountEntry* MountTable::findContaining(const juce::String& path) const
{
    const MountEntry* best = nullptr;
    // The longest mount point wins; on equal length the later entry does, since a later mount on
    // the same point covers the earlier one.
    for (const auto& entry : m_entries)
        if (isWithin(path, entry.mountPoint) &&
            (best == nullptr || entry.mountPoint.length() >= best->mountPoint.length()))
            best = &entry;
    // Points into m_entries, so it must not outlive the table; null when no entry holds the path.
    return best;
}
