// The settings table is the only place that spells a key: every product
// source is read, and a string literal equal to a key's stored name outside
// app/Settings.* fails, naming the file and the line.
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace settings = moravio::settings;

namespace
{
struct Literal
{
    std::string text; // as written between the quotes, escapes not undone
    int line;         // 1-based
};

bool isIdentifierChar(char c)
{
    return std::isalnum((unsigned char)c) != 0 || c == '_';
}

// The start of the identifier or number that ends just before `at`.
size_t wordStart(const std::string& s, size_t at)
{
    while (at > 0 && (isIdentifierChar(s[at - 1]) || s[at - 1] == '.'))
        --at;
    return at;
}

// The string literals of C++ source text, comments and character literals
// left out; raw strings are read to their delimiter. Good enough for our own
// sources: no trigraphs, and a line splice inside a literal is not undone.
std::vector<Literal> stringLiterals(const std::string& s)
{
    std::vector<Literal> found;
    int line = 1;
    auto skipTo = [&](size_t from, const std::string& end)
    {
        const size_t at = s.find(end, from);
        const size_t stop = at == std::string::npos ? s.size() : at + end.size();
        for (size_t k = from; k < stop; ++k)
            line += s[k] == '\n';
        return stop;
    };
    size_t i = 0;
    while (i < s.size())
    {
        const char c = s[i];
        if (c == '\n')
        {
            ++line;
            ++i;
        }
        else if (s.compare(i, 2, "//") == 0)
            i = s.find('\n', i) == std::string::npos ? s.size() : s.find('\n', i);
        else if (s.compare(i, 2, "/*") == 0)
            i = skipTo(i + 2, "*/");
        else if (c == '\'' && i > 0 && std::isdigit((unsigned char)s[wordStart(s, i)]))
            ++i; // a digit separator (1'000)
        else if (c == '\'' || c == '"')
        {
            const size_t word = wordStart(s, i);
            const std::string prefix = s.substr(word, i - word);
            const int startLine = line;
            if (c == '"' && !prefix.empty() && prefix.back() == 'R')
            {
                const size_t open = s.find('(', i);
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t end = skipTo(open, close);
                found.push_back({s.substr(open + 1, end - close.size() - open - 1), startLine});
                i = end;
                continue;
            }
            size_t k = i + 1;
            while (k < s.size() && s[k] != c && s[k] != '\n')
                k += s[k] == '\\' ? 2u : 1u;
            if (c == '"')
                found.push_back({s.substr(i + 1, k - i - 1), startLine});
            i = k + 1;
        }
        else
            ++i;
    }
    return found;
}

// The folders of the player's own code: those with a library of their own
// (their CMakeLists.txt), apart from the tests, benchmarks and tools.
std::vector<juce::File> productFolders(const juce::File& root)
{
    std::vector<juce::File> folders;
    for (const auto& entry :
         juce::RangedDirectoryIterator(root, false, "*", juce::File::findDirectories))
    {
        const juce::File folder = entry.getFile();
        const juce::String name = folder.getFileName();
        if (folder.getChildFile("CMakeLists.txt").existsAsFile() && name != "tests" &&
            name != "bench" && name != "tools" && !name.startsWith("build"))
            folders.push_back(folder);
    }
    return folders;
}
} // namespace

TEST(SettingsKeys, StringLiteralsAreReadOutsideCommentsAndCharacters)
{
    const struct
    {
        const char* source;
        std::vector<std::string> literals;
    } cases[] = {
        {"f(\"SETTINGS_VOLUME\");", {"SETTINGS_VOLUME"}},
        {"// \"in a comment\"\n\"after\"", {"after"}},
        {"/* \"a\"\n \"b\" */ \"c\"", {"c"}},
        {"\"a\\\"b\" \"c\\\\\" \"d\"", {"a\\\"b", "c\\\\", "d"}},
        {"'\"' + '\\'' + \"e\"", {"e"}},
        {"1'000 + 0x1'F + \"f\"", {"f"}},
        {"R\"x(a \"quoted\" b)x\" \"g\"", {"a \"quoted\" b", "g"}},
        {"u8\"h\" L\"i\" u8R\"(j)\"", {"h", "i", "j"}},
        {"#include \"app/Settings.h\"", {"app/Settings.h"}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> texts;
        for (const Literal& literal : stringLiterals(c.source))
            texts.push_back(literal.text);
        EXPECT_EQ(texts, c.literals) << c.source;
    }
    const auto lines = stringLiterals("\"one\"\n/* \n */ R\"(\n)\" \"three\"");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, 1);
    EXPECT_EQ(lines[1].line, 3);
    EXPECT_EQ(lines[2].line, 4);
}

TEST(SettingsKeys, NoSourceSpellsAKeyOutsideTheTable)
{
    const juce::File root(MORAVIO_SOURCE_DIR);
    // Keys are compared as written: a key in another case would name the
    // same setting, but so would a label ("Deinterlace") by chance.
    std::set<std::string> keys, engineOptions;
    for (const settings::KeyInfo& key : settings::allKeys())
        keys.insert(key.name);
    for (const auto& option : settings::startupOptions)
        engineOptions.insert(option.name);
    for (const auto& option : settings::otherStoredOptions)
        engineOptions.insert(option.name);

    // The table itself holds every key's name, read as the sources are.
    std::set<std::string> inTable;
    for (const char* name : {"Settings.h", "Settings.cpp"})
        for (const Literal& literal : stringLiterals(
                 root.getChildFile("app").getChildFile(name).loadFileAsString().toStdString()))
            inTable.insert(literal.text);
    for (const std::string& key : keys)
        EXPECT_EQ(inTable.count(key), 1u) << key << " is not spelled in app/Settings.*";

    std::set<juce::String> foldersRead;
    int filesRead = 0;
    for (const juce::File& folder : productFolders(root))
    {
        // The engine sits below the table and speaks its options by their
        // own names, under which the table stores them: there only the
        // player's own keys are refused.
        const bool engine = folder.getFileName() == "engine";
        for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*.cpp;*.h"))
        {
            const juce::File file = entry.getFile();
            const juce::String shown = file.getRelativePathFrom(root);
            if (shown == "app/Settings.h" || shown == "app/Settings.cpp")
                continue;
            ++filesRead;
            foldersRead.insert(folder.getFileName());
            for (const Literal& literal : stringLiterals(file.loadFileAsString().toStdString()))
                if (keys.count(literal.text) != 0 && !(engine && engineOptions.count(literal.text)))
                    ADD_FAILURE() << shown << ":" << literal.line << " spells the key \""
                                  << literal.text << "\": name it through app/Settings.h";
        }
    }
    for (const char* folder : {"app", "menus", "menu", "files", "controls", "frontpage",
                               "subtitles", "i18n", "upnp", "engine"})
        EXPECT_EQ(foldersRead.count(folder), 1u) << folder << "/ was not read";
    EXPECT_GT(filesRead, 100);
}
