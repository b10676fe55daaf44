#pragma once

#include <juce_core/juce_core.h>

// Blocking GET requests for the subtitle search and downloads. Any thread
// (the player calls them on the message thread, inside menu actions).

// The most bytes read from one reply (1 MiB); a longer body is cut.
constexpr size_t maxReplyBytes = 1048576;

// Whether the text is an http or https address: the only addresses the
// player fetches or hands to the web browser (a page may link to file:,
// javascript: or a program's own scheme).
bool isWebAddress(const juce::String& address);

struct FetchedReply
{
    bool opened = false;                 // a connection was made and a reply came
    juce::MemoryBlock body;              // at most maxReplyBytes
    juce::StringPairArray headers{true}; // response headers, names compared ignoring case
};

// GET without extra headers; timeoutMs is the connection time-out. Anything
// but an http or https address is not fetched (opened stays false).
FetchedReply fetchWebAddress(const juce::String& address, int timeoutMs);

// The text of a reply body: it ends at its first zero byte; UTF-8 when it is
// valid UTF-8 (a character cut at the end is dropped), UTF-16 with a byte
// order mark, otherwise each byte is read as Latin-1. Never fails.
juce::String replyText(const juce::MemoryBlock& body);
