#include "MediaTitle.h"

#include <cstring>
#include <set>
#include <vector>

namespace
{
// A word of the name, or the text of a bracketed group.
struct Token
{
    juce::String text;            // as written, without the brackets
    juce::juce_wchar bracket = 0; // '(', '[' or '{' for a group, else 0
};
using Tokens = std::vector<Token>;

// An episode or season marker found at a token: how many tokens it spans
// (0: none) and its numbers (-1 for the one it does not give).
struct Marker
{
    size_t length = 0;
    int season = -1;
    int episode = -1;
};

// A title cut from a run of tokens: empty when the run holds only tags.
struct Cut
{
    juce::String title;
    int year = 0;
};

// What one name gives, before folders or fallbacks are looked at.
struct Parsed
{
    juce::String title;
    juce::String episodeTitle;
    int year = 0;
    int season = -1;
    int episode = -1;
    int leadingNumber = -1;    // "02 - Pilot": 2; -1 otherwise
    juce::String afterLeading; // "02 - Pilot": "Pilot"
    juce::String words;        // every word, tags included (the fallback)
};

bool isDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

juce::juce_wchar closingOf(juce::juce_wchar open)
{
    return open == '(' ? ')' : open == '[' ? ']' : '}';
}

// The value of 1 to maxDigits decimal digits; -1 for anything else.
int smallNumber(const juce::String& digits, int maxDigits = 4)
{
    if (digits.isEmpty() || digits.length() > maxDigits || !digits.containsOnly("0123456789"))
        return -1;
    return digits.getIntValue();
}

bool isDash(const Token& token)
{
    return token.bracket == 0 && token.text.containsOnly(juce::String(
                                     juce::CharPointer_UTF8("-~|\xe2\x80\x93\xe2\x80\x94")));
}

int yearOf(const Token& token)
{
    if (token.bracket == '{' || token.text.length() != 4)
        return 0;
    const int value = smallNumber(token.text);
    return value >= 1900 && value <= 2099 ? value : 0;
}

// The name without its last extension: one to five letters and digits, a
// letter among them, after the last dot.
juce::String withoutExtension(const juce::String& name)
{
    const int dot = name.lastIndexOfChar('.');
    if (dot <= 0)
        return name;
    const juce::String extension = name.substring(dot + 1);
    const bool looksLikeOne =
        extension.length() <= 5 &&
        extension.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") &&
        !extension.containsOnly("0123456789");
    return looksLikeOne ? name.substring(0, dot) : name;
}

// Splits a name into words (at spaces, dots and underscores; a dot between
// two single digits, as in "5.1", or before a space, as in "Dr. No", stays in
// its word) and bracketed groups (an unmatched bracket only separates).
Tokens tokenize(const juce::String& name)
{
    const juce::String text = name.replace("h.264", "h264", true).replace("h.265", "h265", true);
    Tokens tokens;
    juce::String word;
    const auto flush = [&]
    {
        if (word.isNotEmpty())
            tokens.push_back({word, 0});
        word.clear();
    };
    const int length = text.length();
    for (int i = 0; i < length; ++i)
    {
        const juce::juce_wchar c = text[i];
        if (c == '(' || c == '[' || c == '{')
        {
            flush();
            const int close = text.indexOfChar(i + 1, closingOf(c));
            if (close < 0)
                continue;
            const juce::String inside = text.substring(i + 1, close).trim();
            if (inside.isNotEmpty())
                tokens.push_back({inside, c});
            i = close;
            continue;
        }
        const bool betweenSingleDigits = i > 0 && i + 1 < length && isDigit(text[i - 1]) &&
                                         isDigit(text[i + 1]) && (i < 2 || !isDigit(text[i - 2])) &&
                                         !isDigit(text[i + 2]);
        const bool keptDot =
            c == '.' && (betweenSingleDigits || (i > 0 && i + 1 < length && text[i + 1] == ' '));
        const bool separates = (c == '.' && !keptDot) || c == '_' || c == ')' || c == ']' ||
                               c == '}' || juce::CharacterFunctions::isWhitespace(c);
        if (separates)
            flush();
        else
            word += c;
    }
    flush();
    return tokens;
}

bool isResolution(const juce::String& word)
{
    static const std::set<juce::String> others = {"4k",    "8k",     "uhd",   "hdr",
                                                  "hdr10", "hdr10+", "sdr",   "10bit",
                                                  "8bit",  "10-bit", "hi10p", "dovi"};
    const juce::juce_wchar last = word.getLastCharacter();
    if ((last == 'p' || last == 'i') && word.length() >= 4 &&
        smallNumber(word.dropLastCharacters(1)) >= 240)
        return true;
    return others.count(word) > 0;
}

bool isSourceOrCodec(const juce::String& word)
{
    static const std::set<juce::String> words = {
        "bluray", "blu-ray", "bdrip", "brrip", "bdremux", "remux",  "web-dl",   "webdl",
        "webrip", "web-rip", "hdtv",  "pdtv",  "hdrip",   "dvdrip", "dvd",      "dvdr",
        "dvdscr", "dvd5",    "dvd9",  "hdcam", "camrip",  "r5",     "screener", "amzn",
        "nf",     "dsnp",    "hmax",  "atvp",  "x264",    "x265",   "h264",     "h265",
        "hevc",   "avc",     "xvid",  "divx",  "av1",     "vp9",    "mpeg2",    "10bits"};
    return words.count(word) > 0;
}

bool isAudio(const juce::String& word)
{
    static const char* const prefixes[] = {"aac", "ac3",  "dts",    "ddp",   "dd+",  "dd2", "dd5",
                                           "dd7", "eac3", "truehd", "atmos", "flac", "mp3", "lpcm"};
    if (word == "5.1" || word == "7.1")
        return true;
    for (const char* prefix : prefixes)
        if (word.startsWith(prefix) &&
            word.substring((int)strlen(prefix)).containsOnly("0123456789.+"))
            return true;
    return false;
}

bool isTagWord(const juce::String& word)
{
    const juce::String lower = word.toLowerCase();
    const juce::String head = lower.upToFirstOccurrenceOf("-", false, false);
    for (const juce::String& w : {lower, head})
        if (w.isNotEmpty() && (isResolution(w) || isSourceOrCodec(w) || isAudio(w)))
            return true;
    return false;
}

// A tag that ends a title: resolution, source, codec or audio, a [group]
// or {group} that is not a year, or (a group) holding such a tag.
bool isTag(const Token& token)
{
    if (token.bracket == '[' || token.bracket == '{')
        return yearOf(token) == 0;
    if (token.bracket == '(')
    {
        for (const Token& inner : tokenize(token.text))
            if (isTagWord(inner.text))
                return true;
        return false;
    }
    return isTagWord(token.text);
}

// Edition and language words, dropped only from a title's end ("The French
// Connection" keeps its word).
bool isTrailingTag(const Token& token)
{
    static const std::set<juce::String> words = {
        "extended", "unrated", "uncut", "remastered", "proper", "repack", "rerip",  "limited",
        "internal", "imax",    "multi", "multisub",   "subbed", "dubbed", "vostfr", "truefrench",
        "french",   "vff",     "vfq",   "german",     "ita",    "hc",     "dc"};
    return token.bracket == 0 && words.count(token.text.toLowerCase()) > 0;
}

juce::String lowerWordAt(const Tokens& tokens, size_t i)
{
    return i < tokens.size() && tokens[i].bracket == 0 ? tokens[i].text.toLowerCase()
                                                       : juce::String();
}

// "S01E02" (more letters may follow, as in "S01E02E03"), "S01" "E02", "S01"
// alone, "1x02", "Season 1 Episode 2", "Season 1", "Episode 2", "Ep 2",
// "E02", at the token.
Marker markerAt(const Tokens& tokens, size_t i)
{
    const juce::String word = lowerWordAt(tokens, i);
    if (word.isEmpty())
        return {};
    if (word[0] == 's' && isDigit(word[1]))
    {
        const juce::String afterS = word.substring(1);
        const juce::String seasonDigits = afterS.initialSectionContainingOnly("0123456789");
        const int season = smallNumber(seasonDigits, 3);
        const juce::String rest = afterS.substring(seasonDigits.length());
        if (season >= 0 && rest.isEmpty())
        {
            const juce::String next = lowerWordAt(tokens, i + 1);
            const int episode = next.startsWith("e") ? smallNumber(next.substring(1)) : -1;
            if (episode >= 0)
                return {2, season, episode};
            return {1, season, -1};
        }
        if (season >= 0 && rest[0] == 'e')
        {
            const int episode =
                smallNumber(rest.substring(1).initialSectionContainingOnly("0123456789"));
            if (episode >= 0)
                return {1, season, episode};
        }
        return {};
    }
    const int x = word.indexOfChar('x');
    if (x > 0 && isDigit(word[0]))
    {
        const int season = smallNumber(word.substring(0, x), 2);
        const juce::String episodeDigits = word.substring(x + 1);
        const int episode = episodeDigits.length() >= 2 ? smallNumber(episodeDigits, 3) : -1;
        if (season >= 0 && episode >= 0)
            return {1, season, episode};
        return {};
    }
    static const std::set<juce::String> seasonWords = {"season", "saison", "staffel"};
    static const std::set<juce::String> episodeWords = {
        "episode", "ep", "ep.", juce::String(juce::CharPointer_UTF8("\xc3\xa9pisode")), "folge"};
    if (seasonWords.count(word) > 0)
    {
        const int season = smallNumber(lowerWordAt(tokens, i + 1), 3);
        if (season < 0)
            return {};
        const int episode = episodeWords.count(lowerWordAt(tokens, i + 2)) > 0
                                ? smallNumber(lowerWordAt(tokens, i + 3))
                                : -1;
        if (episode >= 0)
            return {4, season, episode};
        return {2, season, -1};
    }
    if (episodeWords.count(word) > 0)
    {
        const int episode = smallNumber(lowerWordAt(tokens, i + 1));
        if (episode >= 0)
            return {2, -1, episode};
        return {};
    }
    for (const char* prefix : {"ep", "e"})
        if (word.startsWith(prefix))
        {
            const int episode = smallNumber(word.substring((int)strlen(prefix)), 3);
            if (episode >= 0)
                return {1, -1, episode};
        }
    return {};
}

juce::String joined(const Tokens& tokens, size_t begin, size_t end)
{
    juce::StringArray words;
    for (size_t i = begin; i < end; ++i)
    {
        const Token& token = tokens[i];
        if (token.bracket == 0)
            words.add(token.text);
        else
            words.add(juce::String::charToString(token.bracket) + token.text +
                      juce::String::charToString(closingOf(token.bracket)));
    }
    return words.joinIntoString(" ").trim();
}

// The title the tokens [begin, end) hold: leading [groups] and dashes
// skipped, cut at the first tag, the last year after the first word taken
// apart (with what follows it), trailing edition words and dashes dropped.
Cut cutTitle(const Tokens& tokens, size_t begin, size_t end)
{
    while (begin < end &&
           (tokens[begin].bracket == '[' || tokens[begin].bracket == '{' || isDash(tokens[begin])))
        ++begin;
    size_t last = begin;
    while (last < end && !isTag(tokens[last]))
        ++last;
    Cut cut;
    for (size_t i = last; i-- > begin + 1;)
        if (yearOf(tokens[i]) != 0)
        {
            cut.year = yearOf(tokens[i]);
            last = i;
            break;
        }
    while (last > begin + 1 && (isTrailingTag(tokens[last - 1]) || isDash(tokens[last - 1])))
        --last;
    while (last > begin && isDash(tokens[last - 1]))
        --last;
    cut.title = joined(tokens, begin, last);
    return cut;
}

Parsed parseName(const juce::String& name, MediaTitle::Kind kind)
{
    const Tokens tokens = tokenize(kind == MediaTitle::Kind::file ? withoutExtension(name) : name);
    Parsed parsed;
    parsed.words = joined(tokens, 0, tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const Marker marker = markerAt(tokens, i);
        if (marker.length == 0)
            continue;
        const Cut series = cutTitle(tokens, 0, i);
        parsed.title = series.title;
        parsed.year = series.year;
        parsed.season = marker.season;
        parsed.episode = marker.episode;
        parsed.episodeTitle = cutTitle(tokens, i + marker.length, tokens.size()).title;
        return parsed;
    }
    const Cut cut = cutTitle(tokens, 0, tokens.size());
    parsed.title = cut.title;
    parsed.year = cut.year;
    if (!tokens.empty() && tokens[0].bracket == 0)
    {
        parsed.leadingNumber = smallNumber(tokens[0].text, 3);
        parsed.afterLeading = cutTitle(tokens, 1, tokens.size()).title;
    }
    return parsed;
}

juce::StringArray pathParts(const juce::String& path)
{
    juce::StringArray parts;
    const bool address = path.contains("://");
    parts.addTokens(address ? path.upToFirstOccurrenceOf("?", false, false) : path, "/\\", "");
    parts.removeEmptyStrings();
    if (address)
        for (juce::String& part : parts)
            part = juce::URL::removeEscapeChars(part);
    return parts;
}

juce::String twoDigits(int number)
{
    return juce::String(number).paddedLeft('0', 2);
}
} // namespace

MediaTitle MediaTitle::fromName(const juce::String& name, Kind kind)
{
    return fromPath(name.replaceCharacters("/\\", "  "), kind);
}

MediaTitle MediaTitle::fromPath(const juce::String& path, Kind kind)
{
    const juce::StringArray parts = pathParts(path);
    Parsed parsed = parseName(parts.isEmpty() ? juce::String() : parts[parts.size() - 1], kind);
    int parentIndex = parts.size() - 2;
    // A season folder ("Season 1", "Coast.Guard.S01") names the season of
    // the files in it, and its own folder the series when it has no title.
    if (parsed.season < 0 && parentIndex >= 0)
    {
        const Parsed folder = parseName(parts[parentIndex], Kind::folder);
        if (folder.season >= 0 && folder.episode < 0)
        {
            parsed.season = folder.season;
            if (parsed.episode < 0 && parsed.leadingNumber >= 0)
            {
                parsed.episode = parsed.leadingNumber;
                parsed.episodeTitle = parsed.afterLeading;
                parsed.title.clear();
            }
            if (parsed.episode >= 0 && parsed.title.isEmpty())
            {
                parsed.title = folder.title;
                parsed.year = folder.year;
                --parentIndex;
            }
            else if (parsed.episode < 0)
                parsed.season = -1; // a file of a season folder that names no episode
        }
    }
    if (parsed.title.isEmpty() && (parsed.season >= 0 || parsed.episode >= 0) && parentIndex >= 0)
    {
        const Parsed above = parseName(parts[parentIndex], Kind::folder);
        parsed.title = above.title.isNotEmpty() ? above.title : above.words;
        parsed.year = above.year;
    }
    MediaTitle result;
    result.m_title = parsed.title.isNotEmpty() ? parsed.title : parsed.words;
    if (result.m_title.isEmpty())
        result.m_title = path.trim();
    result.m_episodeTitle = parsed.episodeTitle;
    result.m_year = parsed.year;
    result.m_season = parsed.season;
    result.m_episode = parsed.episode;
    return result;
}

juce::String MediaTitle::episodeCode() const
{
    juce::String code;
    if (m_season >= 0)
        code << "S" << twoDigits(m_season);
    if (m_episode >= 0)
        code << "E" << twoDigits(m_episode);
    return code;
}

juce::String MediaTitle::caption() const
{
    const juce::String code = episodeCode();
    if (code.isNotEmpty())
        return m_title + juce::String(juce::CharPointer_UTF8(" \xc2\xb7 ")) + code;
    if (m_year != 0)
        return m_title + " (" + juce::String(m_year) + ")";
    return m_title;
}
