#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// One outside request: what is asked, and the bounds it is held to.
struct FetchRequest
{
    // An http or https address; anything else is refused without a request.
    // Taken as written: query keys with empty values are kept.
    juce::String url;
    // "GET" or "POST" (a POST sends body).
    juce::String method{"GET"};
    // Request header lines, "Name: value".
    juce::StringArray headers;
    juce::MemoryBlock body;
    // The whole exchange, connection, redirects and transfer together, ms.
    int deadlineMs = 15000;
    // The connection alone (within the deadline), ms.
    int connectTimeoutMs = 5000;
    // The most bytes of a reply body; a longer one is refused, not cut.
    size_t maxBytes = 1048576;
    // Media types a successful reply may have ("text/xml", "application/json",
    // "image/" for every picture type: a trailing slash matches the whole
    // family), compared ignoring case and parameters. Empty: any type.
    juce::StringArray acceptedTypes;
    // Redirects followed (each to http or https only).
    int maxRedirects = 5;
};

// Why a request gave no usable reply.
enum class FetchFailure
{
    none,
    badAddress,       // not http or https (also a redirect elsewhere)
    noConnection,     // no host, refused, unreachable, TLS failed
    timedOut,         // the deadline passed
    refused,          // the server answered with a status that is not 2xx
    tooLarge,         // more than maxBytes
    wrongType,        // a content type that is not accepted
    tooManyRedirects, // more than maxRedirects
    cancelled         // cancelled from another thread
};

struct FetchResult
{
    FetchFailure failure = FetchFailure::none;
    // The last HTTP status received (0 when none came).
    int status = 0;
    // The media type of the reply, as sent ("text/html; charset=utf-8").
    juce::String contentType;
    // The reply body. On a refused status, its first bytes (at most 64 KiB,
    // within maxBytes), which some services fill with a reason.
    juce::MemoryBlock body;
    // Response headers of the last reply, names compared ignoring case.
    juce::StringPairArray headers{true};
    // The address the body came from (after redirects).
    juce::String finalUrl;
    // A short English text of the failure for standard error (the address's
    // query is never in it), empty on success.
    juce::String error;

    bool ok() const { return failure == FetchFailure::none; }
};

// A short English sentence a user is shown for a failed result ("No
// connection", "The service refused: 404"...); the caller translates it
// (fetchFailureTemplate gives the untranslated text with its placeholder).
juce::String fetchFailureText(const FetchResult& result);
// The text before its "%d" is filled in with the status: "The service
// refused: %d" for refused, otherwise the same as fetchFailureText.
juce::String fetchFailureTemplate(FetchFailure failure);
