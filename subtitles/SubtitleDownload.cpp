/*
 * Turns downloaded bytes into a subtitle file on disk. The caller derives a name with
 * downloadFileName and a target with subtitlePlace, then hands both to storeSubtitle. That unpacks
 * a zip archive's best entry or checks a bare file, and either way ends in freeSubtitleFile for an
 * unused name and writeNewFile for the bytes. Names from the network are reduced to a base name, a
 * language tag or an extension before they form part of a path. Failures come back as text in
 * StoredSubtitle, with no file set.
 */
#include "SubtitleDownload.h"

#include "ZipEntrySorter.h"
#include "files/MediaFiles.h"
#include "net/WebFetch.h"

#include <iostream>
#include <map>

namespace
{
bool startsWithBytes(const juce::MemoryBlock& body, const char* prefix)
{
    // The length is compared first, so that memcmp never reads past a short body.
    const size_t length = strlen(prefix);
    return body.getSize() >= length && memcmp(body.getData(), prefix, length) == 0;
}

juce::String suggestedExtension(const juce::MemoryBlock& body)
{
    if (startsWithBytes(body, "PK\x03\x04"))
        return ".zip";
    if (startsWithBytes(body, "[Script Info]") ||
        startsWithBytes(body, "\xEF\xBB\xBF[Script Info]"))
        return ".ass";
    return ".srt";
}

bool isUsableFolder(const juce::File& folder)
{
    return folder.isDirectory() && folder.hasWriteAccess();
}

// The subtitle extensions for ranking an archive: every one but "txt", then "txt".
std::vector<std::set<juce::String>> rankingSets()
{
    std::set<juce::String> subtitles = subtitleExtensions();
    subtitles.erase("txt");
    return {subtitles, {"txt"}};
}

bool isSubtitleExtension(const juce::String& extension)
{
    return subtitleExtensions().count(extension.toLowerCase()) > 0;
}

// The extension a bare file is stored with: its name's when that is a
// subtitle format, else what its text reads as; "" when it is no subtitle.
juce::String plainExtension(const juce::MemoryBlock& body, const juce::String& fileName)
{
    // The "/" makes the bare name look like an absolute path, as juce::File expects. For
    // "Film.EN.SRT" the extension is ".SRT", substring(1) drops the dot, and "srt" is returned
    // below.
    const juce::String extension =
        juce::File::createFileWithoutCheckingPath("/" + fileName).getFileExtension().substring(1);
    if (isSubtitleExtension(extension))
        return extension.toLowerCase();
    // An extension of another kind settles it: "page.html" is refused without a look at its text.
    if (extension.isNotEmpty())
        return {};
    // Read as a reply is: bytes that are not UTF-8 (or a character cut at
    // the end) never read past the head.
    const juce::String head =
        replyText(juce::MemoryBlock(body.getData(), std::min<size_t>(body.getSize(), 4096)));
    // trimStart does not remove a byte order mark, so a script that begins with one needs its own
    // test.
    if (head.trimStart().startsWith("[Script Info]") ||
        head.trimStart().startsWith(juce::String::fromUTF8("\xEF\xBB\xBF[Script Info]")))
        return "ass";
    // "-->" stands between the two times of an SRT cue, but it also closes an HTML comment, so a
    // web page sent in place of the file is ruled out.
    if (head.contains("-->") && !head.containsIgnoreCase("<html"))
        return "srt";
    return {};
}

// Writes the bytes into a new file; a file already there is never touched.
StoredSubtitle writeNewFile(const juce::File& target, const void* data, size_t size)
{
    // File() arrives here when freeSubtitleFile found no name. The link test matters because
    // exists() is false for a link whose target is missing, and writing would then create that
    // target.
    if (target == juce::File() || target.exists() || target.isSymbolicLink())
        return {{}, "Could not write the subtitle"};
    bool written = false;
    {
        // The inner block closes the stream before a failed file is deleted below.
        juce::FileOutputStream out(target, 16384);
        written = !out.failedToOpen() && out.write(data, size);
        if (written)
        {
            // Small writes only reach the 16384-byte buffer, so a full disk may not show until the
            // flush; the status is read after it.
            out.flush();
            written = out.getStatus().wasOk();
        }
    }
    if (!written)
    {
        std::cerr << "Moravio: could not write " << target.getFullPathName() << "\n";
        target.deleteFile();
        return {{}, "Could not write the subtitle"};
    }
    return {target, {}};
}

// Reads one entry in steps, giving up once over the cap (an archive's sizes
// may lie).
bool readEntry(juce::ZipFile& zip, int index, juce::MemoryBlock& bytes)
{
    std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
    if (in == nullptr)
        return false;
    char buffer[65536];
    for (;;)
    {
        const int n = in->read(buffer, (int)sizeof(buffer));
        if (n <= 0)
            return true;
        // Tested before appending, so bytes never grows past the cap; an entry of exactly
        // maxSubtitleBytes still passes.
        if ((juce::int64)bytes.getSize() + n > maxSubtitleBytes)
            return false;
        bytes.append(buffer, (size_t)n);
    }
}

StoredSubtitle unpackArchive(juce::ZipFile& zip, const SubtitlePlace& place)
{
    if (zip.getNumEntries() > maxArchiveEntries)
        return {{}, "The archive holds too many files"};
    // Sorting moves the pointers around, while createStreamForEntry wants the entry's index in the
    // archive, so the index is remembered by pointer. The entries belong to zip and stay valid as
    // long as it does.
    std::map<const juce::ZipFile::ZipEntry*, int> indexOf;
    juce::Array<const juce::ZipFile::ZipEntry*> sorted;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        if (!isSafeArchiveEntry(*zip.getEntry(i)))
            continue;
        indexOf[zip.getEntry(i)] = i;
        sorted.add(zip.getEntry(i));
    }
    const ZipEntrySorter sorter(rankingSets());
    sorted.sort(sorter);
    // With two ranking sets, a rank of 2 or more means the entry is in neither. The best entry
    // sorts first, so testing it alone answers for the whole archive.
    if (sorted.isEmpty() || sorter.rank(*sorted.getFirst()) >= 2)
        return {{}, "Not a subtitle"};
    const auto& entry = *sorted.getFirst();
    // A quick refusal by the size the archive declares; readEntry counts the bytes that really
    // come out.
    if (entry.uncompressedSize > maxSubtitleBytes)
        return {{}, "The subtitle is too large"};
    juce::MemoryBlock bytes;
    if (!readEntry(zip, indexOf[&entry], bytes))
        return {{}, "The subtitle is too large"};
    // Only the extension is taken from the entry's name; folder and base name come from place.
    const juce::String extension =
        entry.filename.fromLastOccurrenceOf(".", false, false).toLowerCase();
    return writeNewFile(freeSubtitleFile(place, extension), bytes.getData(), bytes.getSize());
}
} // namespace

juce::String safeFileName(const juce::String& raw, const juce::MemoryBlock& body)
{
    // Both separators are cut whatever the platform, and a name without one is kept whole. For
    // "a/b\.name.srt. " this leaves ".name.srt. ", and the steps below reduce it to "name.srt".
    juce::String name =
        raw.fromLastOccurrenceOf("/", false, false).fromLastOccurrenceOf("\\", false, false);
    juce::String printable;
    for (auto p = name.getCharPointer(); !p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7F)
            printable += *p;
    name = juce::File::createLegalFileName(printable);
    // Done after createLegalFileName, because a character removed there can uncover a leading dot:
    // "?.name" becomes ".name" and only then "name".
    while (name.isNotEmpty() && (name[0] == '.' || name[0] == ' '))
        name = name.substring(1);
    while (name.isNotEmpty() && (name.getLastCharacter() == '.' || name.getLastCharacter() == ' '))
        name = name.dropLastCharacters(1);
    if (name.isEmpty())
        name = "subtitle" + suggestedExtension(body);
    return name;
}

juce::String downloadFileName(const juce::String& address, const juce::StringPairArray& headers,
                              const juce::MemoryBlock& body)
{
    // The query goes first because it may hold a "/" itself: "/a.srt?x=b/c" must give "a.srt", not
    // "c".
    const juce::String path =
        address.upToFirstOccurrenceOf("?", false, false).upToFirstOccurrenceOf("#", false, false);
    juce::String name = path.fromLastOccurrenceOf("/", false, false);
    for (int i = 0; i < headers.size(); ++i)
    {
        // Quoted text is kept whole when the value is split at commas: attachment;
        // filename="a,b.srt" stays one token and yields a,b.srt once the quotes are trimmed.
        const juce::String value = headers.getAllValues()[i];
        if (!headers.getAllKeys()[i].equalsIgnoreCase("Content-Disposition"))
            continue;
        // Several headers of one name arrive joined with ","; each is looked at.
        for (const auto& one : juce::StringArray::fromTokens(value, ",", "\""))
            if (one.trimStart().startsWith("attachment"))
                name = one.fromLastOccurrenceOf("=", false, false)
                           .trimCharactersAtStart("\" ")
                           .trimCharactersAtEnd("\" ");
    }
    return safeFileName(name, body);
}

juce::File downloadFolder(const juce::String& lastOpenPath, const juce::File& media)
{
    // juce::File expects an absolute path, so empty or relative text is turned away before one is
    // built.
    if (juce::File::isAbsolutePath(lastOpenPath) && isUsableFolder(juce::File(lastOpenPath)))
        return juce::File(lastOpenPath);
    if (media != juce::File() && isUsableFolder(media.getParentDirectory()))
        return media.getParentDirectory();
    return juce::File::getCurrentWorkingDirectory();
}

bool isSafeArchiveEntry(const juce::ZipFile::ZipEntry& entry)
{
    if (!ZipEntrySorter::hasReadableName(entry))
        return false;
    // Backslashes count as separators too, so that "..\x.srt" is caught by the component test
    // below.
    const juce::String path = entry.filename.replaceCharacter('\\', '/');
    if (entry.isSymbolicLink || path.isEmpty() || path.startsWithChar('/'))
        return false;
    if (path.length() >= 2 && juce::CharacterFunctions::isLetter(path[0]) && path[1] == ':')
        return false;
    // Whole components are compared: "a/../x.srt" is refused, while "a..b/x.srt" passes.
    for (const auto& part : juce::StringArray::fromTokens(path, "/", ""))
        if (part == "..")
            return false;
    return true;
}

SubtitlePlace subtitlePlace(const juce::File& media, const juce::String& lastOpenPath,
                            const juce::String& language, const juce::String& downloadName)
{
    SubtitlePlace place;
    const bool local = media != juce::File();
    place.folder = local && isUsableFolder(media.getParentDirectory())
                       ? media.getParentDirectory()
                       : downloadFolder(lastOpenPath, media);
    // For "Show.S01E02.mkv" and "English" the place holds "Show.S01E02" and "en", from which
    // freeSubtitleFile makes "Show.S01E02.en.srt", then "Show.S01E02.en.2.srt".
    place.baseName = local ? media.getFileNameWithoutExtension()
                           : juce::File::createFileWithoutCheckingPath("/" + downloadName)
                                 .getFileNameWithoutExtension();
    if (place.baseName.isEmpty())
        place.baseName = "subtitle";
    place.language = languageTag(language);
    return place;
}

juce::String languageTag(const juce::String& language)
{
    static const std::map<juce::String, const char*> codes = {
        {"english", "en"}, {"french", "fr"},     {"spanish", "es"},   {"german", "de"},
        {"italian", "it"}, {"portuguese", "pt"}, {"dutch", "nl"},     {"swedish", "sv"},
        {"danish", "da"},  {"norwegian", "no"},  {"finnish", "fi"},   {"polish", "pl"},
        {"russian", "ru"}, {"czech", "cs"},      {"hungarian", "hu"}, {"greek", "el"},
        {"turkish", "tr"}, {"romanian", "ro"},   {"arabic", "ar"},    {"hebrew", "he"},
        {"chinese", "zh"}, {"japanese", "ja"},   {"korean", "ko"},    {"croatian", "hr"},
        {"serbian", "sr"}, {"slovenian", "sl"},  {"bulgarian", "bg"}, {"ukrainian", "uk"},
    };
    juce::String letters;
    // Dots, spaces and separators are dropped, so the tag adds no extra part to the file name. The
    // limit of 12 cuts no key of the table, but it does shorten others: "Portuguese (Brazil)"
    // becomes "portuguesebr", which is not in the table and is returned as it is.
    for (auto p = language.getCharPointer(); !p.isEmpty() && letters.length() < 12; ++p)
        if (juce::CharacterFunctions::isLetterOrDigit(*p) || *p == '-')
            letters += juce::CharacterFunctions::toLowerCase(*p);
    const auto found = codes.find(letters);
    return found != codes.end() ? juce::String(found->second) : letters;
}

juce::File freeSubtitleFile(const SubtitlePlace& place, const juce::String& extension)
{
    const juce::String stem =
        place.baseName + (place.language.isNotEmpty() ? "." + place.language : juce::String());
    for (int n = 1; n <= 100; ++n)
    {
        const juce::String name =
            stem + (n > 1 ? "." + juce::String(n) : juce::String()) + "." + extension;
        const juce::File candidate =
            place.folder.getChildFile(juce::File::createLegalFileName(name));
        // The parent is compared in case the name resolved to somewhere other than a direct child
        // of the folder.
        if (candidate.getParentDirectory() == place.folder && !candidate.exists() &&
            !candidate.isSymbolicLink())
            return candidate;
    }
    // writeNewFile turns this empty File into a failure.
    return {};
}

StoredSubtitle storeSubtitle(const juce::MemoryBlock& body, const juce::String& fileName,
                             const SubtitlePlace& place)
{
    if (body.isEmpty())
        return {{}, "Not a subtitle"};
    if (startsWithBytes(body, "PK\x03\x04"))
    {
        // The stream reads body in place without a copy, and zip reads through the stream, so both
        // must outlive the unpacking.
        juce::MemoryInputStream in(body, false);
        juce::ZipFile zip(in);
        // A body with the signature but no readable entries goes on to the tests for a bare file.
        if (zip.getNumEntries() > 0)
            return unpackArchive(zip, place);
    }
    const juce::String extension = plainExtension(body, fileName);
    if (extension.isEmpty())
        return {{}, "Not a subtitle"};
    // This limit is for bare files; an archive may be larger, since its limit applies to the entry
    // unpacked.
    if ((juce::int64)body.getSize() > maxSubtitleBytes)
        return {{}, "The subtitle is too large"};
    return writeNewFile(freeSubtitleFile(place, extension), body.getData(), body.getSize());
}
