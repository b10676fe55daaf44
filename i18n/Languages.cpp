/*
 * Keeps a map from language name to file path and switches the process-wide JUCE translation set.
 * The constructor fills the map from the folder, adds English and the built-in French, then picks
 * a first set by region. Those candidate sets live only during construction; later choices go
 * through the map and read the file again. The current set is held by JUCE, not by this class, so
 * every instance shares it.
 */
#include "Languages.h"

#include "files/FolderListing.h"
#include "files/UserRegion.h"
#include "i18n/FrenchTranslation.h"
#include "i18n/LanguageFile.h"

#include <iostream>

namespace
{
const char* const english = "English";

// A name already present keeps its path: the first file that declares a
// language wins.
void add(std::map<std::string, std::string>& map, const juce::String& name,
         const juce::String& path)
{
    map.emplace(name.toStdString(), path.toStdString());
}

bool matchesRegion(const juce::LocalisedStrings& set, const juce::String& region)
{
    // An entry must equal the whole region apart from case, so "FR" matches a set listing "fr be".
    // The empty region is ruled out first and selects nothing.
    return region.isNotEmpty() && set.getCountryCodes().contains(region, true);
}
} // namespace

Languages* Languages::getInstance()
{
    static Languages instance(juce::File::getCurrentWorkingDirectory(), userRegion());
    return &instance;
}

Languages::Languages(const juce::File& folder, const juce::String& region) : m_folder(folder)
{
    std::vector<std::unique_ptr<juce::LocalisedStrings>> candidates;
    // Sorted by name: the directory's own order differs between file systems.
    juce::Array<juce::File> files;
    // "France.lang.sample" does not match the pattern, so a sample written by an earlier run is
    // not taken for a language file.
    for (const auto& file : listFolder(folder, juce::File::findFiles, false))
        if (file.getFileName().matchesWildcard("*.lang", !juce::File::areFileNamesCaseSensitive()))
            files.add(file);
    files.sort();
    for (const auto& file : files)
    {
        candidates.push_back(LanguageFile::load(file));
        add(m_languages, candidates.back()->getLanguageName(), file.getFullPathName());
    }
    // emplace leaves an existing entry alone, so a file that declares "English" keeps its path.
    // Otherwise the empty path marks the language that needs no set.
    m_languages.emplace(english, std::string());
    dumpDefaultIfMissing("France", frenchTranslation, candidates);

    for (auto& candidate : candidates)
        if (matchesRegion(*candidate, region))
        {
            // JUCE takes ownership of the released set; the other candidates are deleted when the
            // constructor returns.
            juce::LocalisedStrings::setCurrentMappings(candidate.release());
            break;
        }
}

Languages::~Languages()
{
    // This drops the process-wide set, even one that another instance made current.
    clear();
}

juce::File Languages::sampleFile(const std::string& name) const
{
    return m_folder.getChildFile(juce::String::fromUTF8(name.c_str()) + ".lang.sample");
}

void Languages::dumpDefaultIfMissing(
    const std::string& name, const char* text,
    std::vector<std::unique_ptr<juce::LocalisedStrings>>& candidates)
{
    if (m_languages.count(name) != 0)
        return;
    const juce::File sample = sampleFile(name);
    // FileOutputStream appends to an existing file, so without the deletion the new text would
    // follow the old one.
    sample.deleteFile();
    const juce::String content = juce::String::fromUTF8(text);
    {
        juce::FileOutputStream out(sample);
        if (!out.openedOk() || !out.writeText(content, true, true, "\r\n"))
            std::cerr << "Moravio: cannot write " << sample.getFullPathName() << "\n";
    }
    add(m_languages, juce::String::fromUTF8(name.c_str()), sample.getFullPathName());
    // Parsed from memory, so this candidate does not depend on the write above having worked.
    candidates.push_back(LanguageFile::parse(content, juce::String::fromUTF8(name.c_str())));
}

std::vector<std::string> Languages::getLanguages() const
{
    std::vector<std::string> names;
    for (const auto& language : m_languages)
        names.push_back(language.first);
    return names;
}

std::string Languages::getCurrentLanguage() const
{
    // The set is only replaced on the message thread, where this runs.
    if (const auto* current = juce::LocalisedStrings::getCurrentMappings())
        return current->getLanguageName().toStdString();
    return english;
}

juce::String Languages::getPath(const std::string& name) const
{
    const auto found = m_languages.find(name);
    return found == m_languages.end() ? juce::String()
                                      : juce::String::fromUTF8(found->second.c_str());
}

void Languages::setCurrentLanguage(std::string name)
{
    if (name == getCurrentLanguage())
        return;
    const auto found = m_languages.find(name);
    if (found == m_languages.end())
        return;
    if (found->second.empty())
    {
        clear();
        return;
    }
    const juce::File file(juce::String::fromUTF8(found->second.c_str()));
    // load would return an empty set for a vanished file, and that would replace the current
    // translations; leaving here keeps them.
    if (!file.existsAsFile())
        return;
    // The file is read anew on each switch, so edits made since construction take effect.
    juce::LocalisedStrings::setCurrentMappings(LanguageFile::load(file).release());
}

void Languages::clear()
{
    // JUCE deletes the set it held, so pointers obtained from getCurrentMappings before this call
    // dangle.
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}
