#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// Label formats come through the translation tables, which are read from
// language files: outside input. These checks decide whether a format may be
// handed to printf, and whether a translation takes the same arguments as the
// English text it replaces. Any thread.

// The arguments a format takes, one letter per conversion in order: 'f' for a
// double (f F e E g G a A, with or without 'l'), 'd' for an int (d i), 'u'
// for an unsigned int (u x X o), each int kind preceded by 'l' for a long.
// Flags, a width and a precision of at most two digits each are allowed; "%%"
// is a literal percent sign. Nothing for any other format (a "%s", "%n",
// "%*d", "%1$d", "%Lf", a width of three digits, a lone '%').
std::optional<std::string> printfArguments(const juce::String& format);

// True when a translation may stand in for the English text: neither holds a
// '%', or both are formats that take the same arguments ("Opacity: %.0f" and
// "Opacit\u00e9: %+.f" do; "%.f" and "%d" do not).
bool takesSameArguments(const juce::String& english, const juce::String& translation);
