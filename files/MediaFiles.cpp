/*
 * Supplies the extension sets and tests extensions against them, and builds display labels for
 * files and roots. The sets are built anew on each call, so a caller testing many files does
 * better to keep its own copy. Matching normalises the extension asked about, not the set, so set
 * entries must be lowercase and have no dot.
 */
#include "files/MediaFiles.h"

#include "files/Drives.h"

std::set<juce::String> videoExtensions()
{
    return {"3g2",   "3gp",   "3gp2", "3gpp", "amv", "asf",  "avi", "bin",  "divx", "drc",
            "dv",    "f4v",   "flv",  "gxf",  "iso", "m1v",  "m2t", "m2ts", "m2v",  "m4v",
            "mkv",   "mov",   "mp2",  "mp2v", "mp4", "mp4v", "mpa", "mpe",  "mpeg", "mpeg1",
            "mpeg2", "mpeg4", "mpg",  "mpv2", "mts", "mtv",  "mxf", "mxg",  "nsv",  "nuv",
            "ogg",   "ogm",   "ogv",  "ogx",  "ps",  "rec",  "rm",  "rmvb", "tod",  "ts",
            "tts",   "vob",   "vro",  "webm", "wm",  "wmv"};
}

std::set<juce::String> playlistExtensions()
{
    return {"asx", "b4s", "conf", "cue", "ifo", "m3u",  "m3u8", "pls",
            "ram", "rar", "sdp",  "vlc", "wvx", "xspf", "zip"};
}

std::set<juce::String> subtitleExtensions()
{
    return {"aqt", "ass",  "cdg", "dks", "idx", "jss", "mpl2", "pjs", "psb", "rt",
            "smi", "smil", "srt", "ssa", "stl", "sub", "txt",  "usf", "utf"};
}

bool extensionMatch(const std::set<juce::String>& set, const juce::String& extension)
{
    juce::String key = extension.toLowerCase();
    // One dot is stripped, so ".MKV" finds "mkv" but "..mkv" does not.
    if (key.startsWithChar('.'))
        key = key.substring(1);
    return set.count(key) > 0;
}

bool extensionMatch(const std::set<juce::String>& set, const juce::File& file)
{
    return extensionMatch(set, file.getFileExtension());
}

juce::String name(const juce::File& file)
{
    // A root is its own parent, so anything else returns here without a volume lookup.
    if (file.getParentDirectory() != file)
        return file.getFileName();
    juce::String label = file.getFileName();
    if (label.isEmpty())
        label = file.getFullPathName();
    const juce::String volume = Drives().getVolumeLabel(file);
    if (volume.isNotEmpty())
        label << " (" << volume << ")";
    return label;
}

std::string getPathExtensionWithoutDot(const std::string& path)
{
    // Folders are not set apart: "/films.old/clip" gives "old/clip". A trailing dot gives an empty
    // string.
    const auto dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}
