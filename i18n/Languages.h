#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The player's languages: English (no translation), the built-in French and
// the language files ("*.lang") of a folder, in JUCE's LocalisedStrings text
// format (see LanguageFile.h for how they are read). The current language is
// the process's current translation set, which juce::translate uses; labels
// pick it up when they are next built.
//
// At construction the folder's language files are listed, the built-in
// French is written next to them as "France.lang.sample" (UTF-16 LE with a
// byte-order mark and CR LF line ends, a template for translators) unless a
// file declares "France", and the first set whose countries hold the user's
// region becomes current: the files in listing order, then the built-in
// French. The list of names is fixed from then on.
//
// Message thread (getInstance is safe from any thread).
class Languages
{
public:
    // The process's instance, made on first use from the working folder and
    // the user's region (files/UserRegion.h); destroyed at process exit.
    static Languages* getInstance();

    // folder: where language files are looked for and the sample is written.
    // region: a country code matched ignoring case ("FR"), "" for none.
    Languages(const juce::File& folder, const juce::String& region);
    // Makes no translation set current.
    ~Languages();

    Languages(const Languages&) = delete;
    Languages& operator=(const Languages&) = delete;

    // Every language name, in byte order of their UTF-8 text.
    std::vector<std::string> getLanguages() const;
    // The current set's name (UTF-8), "English" when there is none.
    std::string getCurrentLanguage() const;
    // Makes the named language current. Nothing for the current language, an
    // unknown name, or a language whose file has gone; "English" (an empty
    // path) makes no set current.
    void setCurrentLanguage(std::string name);
    // Makes no translation set current (English).
    void clear();
    // The file behind a name ("" for English or an unknown name).
    juce::String getPath(const std::string& name) const;

    // Registers a built-in translation unless a language file declares its
    // name: the sample file is replaced by the text and the name mapped to it,
    // and the text's set joins the candidates for the region's choice. When
    // the sample cannot be written the name is still listed and the region
    // may still choose the text, but choosing the name later does nothing.
    void dumpDefaultIfMissing(const std::string& name, const char* text,
                              std::vector<std::unique_ptr<juce::LocalisedStrings>>& candidates);

    // The sample file of a language name ("France" gives "France.lang.sample").
    juce::File sampleFile(const std::string& name) const;

private:
    juce::File m_folder;
    std::map<std::string, std::string> m_languages; // name -> path, UTF-8
};
