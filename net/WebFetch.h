#pragma once

#include "net/FetchCancel.h"
#include "net/FetchRequest.h"

// The bounded transfer behind every outside request (libcurl): the
// connection time-out and the overall deadline, the size cap, the status and
// the content type checked, redirects followed here (never by libcurl) and
// only to http or https; after a redirect to another site (scheme, host or
// port) only the request headers that carry no credential are sent on
// (User-Agent, Accept, Accept-Language, Content-Type). Nothing but http and
// https is ever opened.
//
// Threads: any but the message thread, which must never wait on the network
// (Fetcher runs it on a worker). Blocks until the reply is whole, refused, the
// deadline passes or cancel (may be null) is cancelled, which ends it within
// a few milliseconds.
FetchResult fetchWeb(const FetchRequest& request, FetchCancel* cancel = nullptr);

// Whether the text is an http or https address: the only addresses the
// player fetches or hands to the web browser (a page may link to file:,
// javascript: or a program's own scheme).
bool isWebAddress(const juce::String& address);

// The text of a reply body: it ends at its first zero byte; UTF-8 when it is
// valid UTF-8 (a character cut at the end is dropped), UTF-16 with a byte
// order mark, otherwise each byte is read as Latin-1. Never fails.
juce::String replyText(const juce::MemoryBlock& body);
