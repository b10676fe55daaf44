/*
 * Turns the XML replies of the subtitle search into the lists its menus show. Each parse function
 * hands a small visitor to forEachItem, which screens the raw text, parses it and walks the items.
 * The screening has to come before the parser, which recurses with the nesting and can loop
 * without end on some input. A refused reply, a malformed one and one without items all give the
 * same false. Results are added to the caller's container, which is not cleared first.
 */
#include "SubtitleSeekerReplies.h"

#include <functional>

namespace
{
// Deeper than any reply of the service; JUCE reads elements recursively.
const int maxDepth = 64;

// Whether elements nest at most maxDepth deep, counted without parsing:
// start tags not closed by "/>" open a level, end tags close one.
bool shallowEnough(const juce::String& text)
{
    // Traced on "<a><b/></a>": a raises depth to 1, b leaves it there, and the end tag brings it
    // back to 0.
    int depth = 0;
    auto p = text.getCharPointer();
    while (!p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        ++p;
        const juce::juce_wchar kind = *p;
        if (kind == '/')
            --depth;
        bool selfClosing = false;
        // A ">" or "/" inside quotes must not end or close the tag, so quoted text is skipped and
        // never reaches previous: <a b="/"> counts as open.
        juce::juce_wchar quote = 0;
        juce::juce_wchar previous = 0;
        while (!p.isEmpty())
        {
            const juce::juce_wchar c = *p;
            ++p;
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
            {
                selfClosing = previous == '/';
                break;
            }
            previous = c;
        }
        // The increment comes last in the condition, so it runs only for a start tag left open.
        // The 64th level passes, the 65th is refused.
        if (kind != '/' && kind != '!' && kind != '?' && !selfClosing && ++depth > maxDepth)
            return false;
    }
    return true;
}

bool hasDefinitions(const juce::String& text)
{
    return text.containsIgnoreCase("<!DOCTYPE") || text.containsIgnoreCase("<!ENTITY");
}

// A processing instruction anywhere but at the very start: JUCE's reader
// loops for ever on one followed by text inside an element.
bool hasStrayProcessingInstruction(const juce::String& text)
{
    const int first = text.indexOf("<?");
    if (first < 0)
        return false;
    if (text.substring(0, first).trim().isNotEmpty())
        return true;
    return text.indexOf(first + 2, "<?") >= 0;
}

// Calls visit for the first "item" of results/items and every sibling after it.
bool forEachItem(const juce::String& reply,
                 const std::function<void(const juce::XmlElement&)>& visit)
{
    if (hasDefinitions(reply) || hasStrayProcessingInstruction(reply) || !shallowEnough(reply))
        return false;
    std::unique_ptr<juce::XmlElement> root = juce::XmlDocument::parse(reply);
    if (root == nullptr || !root->hasTagName("results"))
        return false;
    const juce::XmlElement* items = root->getChildByName("items");
    const juce::XmlElement* item = items != nullptr ? items->getChildByName("item") : nullptr;
    if (item == nullptr)
        return false;
    for (; item != nullptr; item = item->getNextElement())
        visit(*item);
    return true;
}

juce::String field(const juce::XmlElement& item, const char* name)
{
    // A missing child gives an empty string, so a title without a year is labelled "Film ()".
    return item.getChildElementAllSubText(name, {});
}
} // namespace

bool parseSeekerTitles(const juce::String& reply, bool isEpisode, std::vector<SeekerTitle>& titles)
{
    // Each "&" becomes "n" before parsing, because a bare one is not valid XML: "Tom & Jerry"
    // reads "Tom n Jerry".
    return forEachItem(reply.replace("&", "n"),
                       [&](const juce::XmlElement& item)
                       {
                           const juce::String title = field(item, "title");
                           if (title.isEmpty())
                               return;
                           juce::String label = title;
                           if (isEpisode)
                               label << " S" << field(item, "season") << "E"
                                     << field(item, "episode");
                           label << " (" << field(item, "year") << ")";
                           titles.push_back({label, field(item, "imdb")});
                       });
}

bool parseSeekerLanguages(const juce::String& reply, juce::StringArray& languages)
{
    // True means the reply had an item, even if none named a language; the menu then shows just
    // its Retry entry.
    return forEachItem(reply,
                       [&](const juce::XmlElement& item)
                       {
                           const juce::String lang = field(item, "lang");
                           if (lang.isNotEmpty())
                               languages.add(lang);
                       });
}

bool parseSeekerSubtitles(const juce::String& reply, std::vector<SeekerSubtitle>& subtitles)
{
    return forEachItem(
        reply,
        [&](const juce::XmlElement& item)
        {
            const juce::String site = field(item, "site");
            // The site goes into the label and is also kept alone, because the download step needs
            // it without the release text.
            subtitles.push_back({site + ": " + field(item, "release"), field(item, "url"), site});
        });
}
