/*
 * Builds the service's requests and reads its replies without touching the network itself.
 * baseRequest gives each API request its address and headers, taking endpoint and token from the
 * session once parseLoginReply has filled it. Reply text passes through parseObject, which screens
 * it before JUCE's parser sees it, and the parse functions return false for text they cannot use.
 * Search results are then combined by mergeFound and ordered by rankFound, both working on the
 * caller's list in place.
 */
#include "OpenSubtitlesRest.h"

#include <algorithm>

namespace opensubtitles
{
namespace
{
// A query value as the service reads it: letters, digits and "-._~,"
// as they are, a space as "+", every other UTF-8 byte as %XX.
juce::String escaped(const juce::String& value)
{
    juce::String out;
    const char* hex = "0123456789ABCDEF";
    for (const char* p = value.toRawUTF8(); *p != 0; ++p)
    {
        // Unsigned, so that bytes above 0x7F index the hex table correctly: an e with an acute
        // accent is C3 A9 in UTF-8 and comes out as %C3%A9.
        const auto c = (unsigned char)*p;
        if (juce::CharacterFunctions::isLetterOrDigit((char)c) && c < 0x80)
            out << (char)c;
        else if (c == '-' || c == '.' || c == '_' || c == '~' || c == ',')
            out << (char)c;
        else if (c == ' ')
            out << '+';
        else
            out << '%' << hex[c >> 4] << hex[c & 15];
    }
    return out;
}

juce::String endpointOf(const Account& account, const Session& session)
{
    // A log-in may name another host for the session; until then the account's endpoint serves.
    return session.endpoint.isNotEmpty() ? session.endpoint : account.endpoint;
}

HttpRequest baseRequest(const Account& account, const Session& session, const char* method,
                        const juce::String& path)
{
    HttpRequest request;
    request.method = method;
    request.url = endpointOf(account, session) + path;
    request.headers.set("Api-Key", account.apiKey);
    request.headers.set("User-Agent", account.userAgent);
    request.headers.set("Accept", "application/json");
    // Without a token the request goes out with the API key alone, as the log-in itself does.
    if (session.token.isNotEmpty())
        request.headers.set("Authorization", "Bearer " + session.token);
    if (juce::String(method) == "POST")
        request.headers.set("Content-Type", "application/json");
    return request;
}

juce::String jsonBody(const juce::NamedValueSet& values)
{
    auto object = std::make_unique<juce::DynamicObject>();
    for (const auto& value : values)
        object->setProperty(value.name, value.value);
    // The var takes over the object through its reference count, hence release(); the flag puts
    // the JSON on one line.
    return juce::JSON::toString(juce::var(object.release()), true);
}

// Whether JUCE's JSON reader can take the text safely: it reads a number's
// digits into a 64-bit integer before anything else (19 digits overflow it)
// and nests by recursion (a deep enough reply exhausts the stack). No reply
// of the service has a number of more than 18 digits or more than 32
// levels, so any such text is no reply.
bool isReadableJson(const juce::String& text)
{
    constexpr int maxDigits = 18;
    constexpr int maxDepth = 32;
    bool inString = false;
    int digits = 0;
    int depth = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const juce::juce_wchar c = *p;
        if (inString)
        {
            if (c == '\\')
            {
                // Skips the escaped character, so that a \" does not end the string; a text ending
                // in a backslash must not be stepped past its end.
                ++p;
                if (p.isEmpty())
                    break;
            }
            else if (c == '"')
                inString = false;
            // Nothing inside a string is counted, so brackets or long numbers in a release name do
            // no harm.
            continue;
        }
        // Any other character ends the run, so 3.14159 counts as 1 digit and then 5, not as 6.
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}')
            --depth;
        if (digits > maxDigits || depth > maxDepth)
            return false;
    }
    // Unclosed brackets or strings pass here; telling malformed JSON is left to the parser.
    return true;
}

bool parseObject(const juce::String& text, juce::var& root)
{
    // The order matters: the parser must not see a text that the screen has turned down.
    return isReadableJson(text) && juce::JSON::parse(text, root).wasOk() && root.isObject();
}

juce::int64 integerOf(const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        // The range is checked as a double before the conversion. 9.0e15 lies below 2^53, so whole
        // numbers in range are held exactly. Negative, larger and non-numeric values, a number
        // given as text among them, come back as 0, which parseSearchReply takes for a missing id.
        const double d = (double)value;
        if (d >= 0 && d < 9.0e15)
            return (juce::int64)value;
    }
    return 0;
}

// A reply's language as a tag ("en", "pt-BR"): letters, digits and "-",
// 12 characters at most, else nothing. It becomes part of a file name.
juce::String languageTag(const juce::String& text)
{
    const juce::String tag = text.trim();
    // A tag that breaks the rule is dropped whole, not trimmed to fit: "../en" gives an empty
    // string, and label() then shows the release alone.
    const bool plain =
        tag.length() <= 12 &&
        tag.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");
    return plain ? tag : juce::String();
}

bool isWeb(const juce::String& address)
{
    return address.startsWithIgnoreCase("http://") || address.startsWithIgnoreCase("https://");
}
} // namespace

juce::StringArray HttpRequest::headerLines() const
{
    juce::StringArray lines;
    for (int i = 0; i < headers.size(); ++i)
        lines.add(headers.getAllKeys()[i] + ": " + headers.getAllValues()[i]);
    return lines;
}

juce::String Found::label() const
{
    return language.isEmpty() ? release : language + ": " + release;
}

juce::String failureText(Failure failure)
{
    switch (failure)
    {
    // Neither calls for a message: one is success, the other was asked for.
    case Failure::none:
    case Failure::cancelled:
        return {};
    case Failure::unreachable:
        return juce::translate("Network error, Retry...");
    case Failure::refusedKey:
        return juce::translate("API key refused");
    case Failure::noDownloadsLeft:
        return juce::translate("No downloads left today");
    case Failure::tooManyRequests:
        return juce::translate("Too many requests");
    case Failure::serverError:
    case Failure::badReply:
        return juce::translate("The service gave no usable reply");
    }
    return {};
}

Failure failureOf(const HttpReply& reply)
{
    // Cancelled and unopened replies are sorted out first, since the status only has a meaning
    // once a reply has come.
    if (reply.cancelled)
        return Failure::cancelled;
    if (!reply.opened)
        return Failure::unreachable;
    if (reply.status == 401)
        return Failure::refusedKey;
    if (reply.status == 406)
        return Failure::noDownloadsLeft;
    if (reply.status == 429)
        return Failure::tooManyRequests;
    // Everything else outside 200 to 299 lands here, so a 404 or a leftover redirect counts as a
    // server error too.
    if (reply.status < 200 || reply.status > 299)
        return Failure::serverError;
    return Failure::none;
}

HttpRequest searchRequest(const Account& account, const Session& session, const SearchQuery& query,
                          bool byHash)
{
    // A list rather than a map, because the order of adding is the order in the address. The names
    // are added alphabetically, and a new one should keep to that. The title "Dark", season 1,
    // episode 2, in "en" gives episode_number=2, languages=en, query=dark, season_number=1,
    // type=episode.
    std::vector<std::pair<juce::String, juce::String>> parameters;
    auto add = [&](const char* name, const juce::String& value)
    {
        // An empty value leaves its parameter out altogether, so no chosen language means no
        // language filter in the request.
        if (value.isNotEmpty())
            parameters.emplace_back(name, value);
    };
    const bool withTitle = !byHash && query.title.isNotEmpty();
    if (withTitle && query.isEpisode)
        add("episode_number", juce::String(query.episode));
    // The service asks for the codes in alphabetical order.
    juce::StringArray languages = query.languages;
    languages.sort(false);
    // escaped() leaves the comma as it is, so the list stays readable as "en,fr".
    add("languages", languages.joinIntoString(","));
    if (byHash)
        add("moviehash", query.movieHash);
    if (withTitle)
    {
        add("query", query.title.toLowerCase());
        if (query.isEpisode)
            add("season_number", juce::String(query.season));
        add("type", query.isEpisode ? "episode" : "movie");
        // The year goes only with films, and 0 or less stands for a year not known.
        if (query.year > 0 && !query.isEpisode)
            add("year", juce::String(query.year));
    }
    juce::String path = "/subtitles";
    for (size_t i = 0; i < parameters.size(); ++i)
        path << (i == 0 ? "?" : "&") << parameters[i].first << "=" << escaped(parameters[i].second);
    return baseRequest(account, session, "GET", path);
}

HttpRequest downloadRequest(const Account& account, const Session& session, juce::int64 fileId)
{
    HttpRequest request = baseRequest(account, session, "POST", "/download");
    juce::NamedValueSet values;
    values.set("file_id", fileId);
    request.body = jsonBody(values);
    return request;
}

HttpRequest loginRequest(const Account& account)
{
    // The empty session sends the log-in to the account's own endpoint and without an earlier
    // token.
    HttpRequest request = baseRequest(account, {}, "POST", "/login");
    juce::NamedValueSet values;
    values.set("username", account.user);
    values.set("password", account.password);
    request.body = jsonBody(values);
    return request;
}

bool parseSearchReply(const juce::String& text, std::vector<Found>& found)
{
    juce::var root;
    // An empty "data" array is a good reply that found nothing; only a missing or wrongly typed
    // one is refused.
    if (!parseObject(text, root) || !root["data"].isArray())
        return false;
    for (const auto& entry : *root["data"].getArray())
    {
        const juce::var attributes = entry["attributes"];
        const juce::var files = attributes["files"];
        if (!files.isArray() || files.getArray()->isEmpty())
            continue;
        // Only the first file of an entry is offered; a release split over several files shows up
        // as that one.
        const juce::var file = files.getArray()->getFirst();
        Found one;
        one.fileId = integerOf(file["file_id"]);
        // A download needs the id, so an entry without a usable one is skipped and the rest of the
        // reply still counts.
        if (one.fileId <= 0)
            continue;
        one.language = languageTag(attributes["language"].toString());
        one.release = attributes["release"].toString().trim();
        if (one.release.isEmpty())
            one.release = file["file_name"].toString().trim();
        // Limited while still 64 bits wide: a count of 3000000000 becomes 2147483647 instead of
        // wrapping negative.
        one.downloads =
            (int)juce::jlimit<juce::int64>(0, INT32_MAX, integerOf(attributes["download_count"]));
        // Only a JSON boolean is believed; a missing field, a number or a text counts as no match.
        one.hashMatch =
            attributes["moviehash_match"].isBool() && (bool)attributes["moviehash_match"];
        found.push_back(one);
    }
    return true;
}

bool parseLoginReply(const juce::String& text, const Account& account, Session& session)
{
    juce::var root;
    if (!parseObject(text, root))
        return false;
    const juce::String token = root["token"].toString().trim();
    // The token becomes part of the Authorization header, where a line break would start a header
    // line of its own.
    if (token.isEmpty() || token.containsAnyOf("\r\n"))
        return false;
    const juce::String base = root["base_url"].toString().trim().trimCharactersAtEnd("/");
    // Stays in force when the reply names no base or one that cannot be used; the log-in still
    // succeeds.
    juce::String endpoint = account.endpoint;
    if (isWeb(base))
    {
        // A session must not move from https to http, since its requests carry the key and the
        // token.
        const bool downgrade = account.endpoint.startsWithIgnoreCase("https://") &&
                               !base.startsWithIgnoreCase("https://");
        if (!downgrade)
            endpoint = base;
    }
    else if (base.isNotEmpty() && !base.containsAnyOf("/\\?#@ \r\n"))
    {
        // A bare host replaces only the host: an account endpoint with scheme https, host "a" and
        // path "/v1", given the base "b", keeps https and "/v1" and changes "a" to "b". Bases
        // holding a slash, "@" or the like never get here.
        const juce::String scheme = account.endpoint.upToFirstOccurrenceOf("://", true, false);
        const juce::String rest = account.endpoint.fromFirstOccurrenceOf("://", false, false);
        endpoint = scheme + base + rest.fromFirstOccurrenceOf("/", true, false);
    }
    // Written only after every check, so a refused reply leaves the session as it was.
    session.token = token;
    session.endpoint = endpoint;
    return true;
}

bool parseDownloadReply(const juce::String& text, DownloadLink& download)
{
    juce::var root;
    if (!parseObject(text, root))
        return false;
    download.link = root["link"].toString().trim();
    download.fileName = root["file_name"].toString();
    // Limited as a double before it is narrowed to int; a missing or non-numeric count gives -1,
    // the value for unknown.
    download.remaining = root.hasProperty("remaining") &&
                                 (root["remaining"].isInt() || root["remaining"].isInt64() ||
                                  root["remaining"].isDouble())
                             ? (int)juce::jlimit<double>(-1, 1000000, (double)root["remaining"])
                             : -1;
    // The fields are filled even when this is false, so the caller must not use the link without
    // testing the result.
    return isWeb(download.link);
}

void mergeFound(std::vector<Found>& list, const std::vector<Found>& found)
{
    for (const auto& one : found)
    {
        // The file id decides what is the same result. The copy already in the list keeps its
        // texts and its count, and only the hash mark is joined in, so a later title result cannot
        // take it away. Repeats within one reply are merged as well.
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&](const Found& f) { return f.fileId == one.fileId; });
        if (same == list.end())
            list.push_back(one);
        else
            same->hashMatch = same->hashMatch || one.hashMatch;
    }
}

void rankFound(std::vector<Found>& list)
{
    // A hash match with 10 downloads comes before a title result with 5000. The sort is stable, so
    // equal entries keep the order in which they were merged.
    std::stable_sort(list.begin(), list.end(),
                     [](const Found& a, const Found& b)
                     {
                         if (a.hashMatch != b.hashMatch)
                             return a.hashMatch;
                         return a.downloads > b.downloads;
                     });
}

juce::String languageCodeOf(const juce::String& menuLanguage)
{
    // Keys are lower case, as the name is lowered before it is compared. One literal is split
    // after \xa7 because the "a" that follows would otherwise be read as another hex digit.
    static const std::pair<const char*, const char*> names[] = {{"english", "en"},
                                                                {"france", "fr"},
                                                                {"french", "fr"},
                                                                {"fran\xc3\xa7"
                                                                 "ais",
                                                                 "fr"},
                                                                {"german", "de"},
                                                                {"deutsch", "de"},
                                                                {"germany", "de"},
                                                                {"spanish", "es"},
                                                                {"espa\xc3\xb1ol", "es"},
                                                                {"spain", "es"},
                                                                {"italian", "it"},
                                                                {"italiano", "it"},
                                                                {"italy", "it"},
                                                                {"portuguese", "pt"},
                                                                {"portugu\xc3\xaas", "pt"},
                                                                {"dutch", "nl"},
                                                                {"nederlands", "nl"}};
    const juce::String name = menuLanguage.trim().toLowerCase();
    for (const auto& known : names)
        if (name == juce::String::fromUTF8(known.first))
            return known.second;
    // An unknown name gives an empty code, which searchLanguages drops.
    return {};
}

juce::StringArray searchLanguages(const juce::String& menuLanguage, const juce::String& setting)
{
    juce::StringArray codes;
    auto add = [&](const juce::String& code)
    {
        const juce::String c = code.trim().toLowerCase();
        // Only plain two-letter codes are kept, so "pt-BR" in the setting is left out rather than
        // shortened.
        if (c.length() == 2 && c.containsOnly("abcdefghijklmnopqrstuvwxyz"))
            codes.addIfNotAlreadyThere(c);
    };
    // The menu's language goes first and the setting's codes follow without repeats: "French" with
    // "en, FR" gives fr, en.
    add(languageCodeOf(menuLanguage));
    for (const auto& code : juce::StringArray::fromTokens(setting, ",", ""))
        add(code);
    return codes;
}
} // namespace opensubtitles
