// How long reading the languages takes at start: the built-in French alone,
// with a language file of the largest size kept (every translation used),
// and with a language file of 100 000 lines. Prints milliseconds (the median
// of seven runs); asserts nothing.
#include "i18n/LanguageFile.h"
#include "i18n/Languages.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace
{
void writeLanguage(const juce::File& file, int lines)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    out << "language: Bench\ncountries: zz\n";
    for (int i = 0; i < lines; ++i)
        out << "\"Label number " << i << ": %.f%%\" = \"Texte num\xc3\xa9ro " << i << ": %.f%%\"\n";
}

double medianMs(const juce::File& folder)
{
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            Languages languages(folder, "ZZ");
        }
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}
} // namespace

int main()
{
    const juce::File folder = juce::File::createTempFile("moravio-languages-bench");
    folder.createDirectory();
    std::cout << "built-in French only: " << medianMs(folder) << " ms\n";
    writeLanguage(folder.getChildFile("bench.lang"), LanguageFile::maximumTranslations);
    std::cout << LanguageFile::maximumTranslations << "-line language file: " << medianMs(folder)
              << " ms\n";
    writeLanguage(folder.getChildFile("bench.lang"), 100000);
    std::cout << "100000-line language file: " << medianMs(folder) << " ms\n";
    folder.deleteRecursively();
    return 0;
}
