/*
 * Swaps three locale variables for the length of a scope: the constructor saves and changes them,
 * the destructor puts them back. The environment belongs to the whole process, so other threads
 * see the change too.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace moravio::test
{
// Sets the locale variables that choose the user's region (nullptr unsets
// one) while it lives, and puts the previous values back.
class ScopedLocale
{
public:
    ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang)
    {
        set("LC_ALL", lcAll, m_lcAll);
        set("LC_MESSAGES", lcMessages, m_lcMessages);
        set("LANG", lang, m_lang);
    }
    // Unsets the two variables that would take precedence over LANG.
    explicit ScopedLocale(const char* lang) : ScopedLocale(nullptr, nullptr, lang) {}
    ~ScopedLocale()
    {
        restore("LC_ALL", m_lcAll);
        restore("LC_MESSAGES", m_lcMessages);
        restore("LANG", m_lang);
    }
    // A copy would put the saved values back a second time.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static void set(const char* name, const char* value, std::optional<std::string>& previous)
    {
        // Copied into a string before the change, since setenv may invalidate the pointer getenv
        // gave.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static void restore(const char* name, const std::optional<std::string>& previous)
    {
        // No saved value means the variable was unset, which differs from being empty.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> m_lcAll, m_lcMessages, m_lang;
};
} // namespace moravio::test
