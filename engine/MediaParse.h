#pragma once

#include <atomic>
#include <functional>

struct libvlc_media_t;
struct libvlc_event_t;

// One bounded, asynchronous parse of a media by the engine's preparser: for
// a playlist file or a folder it fills the media's sub-items, for a local
// file it finds whether the file can be read at all.
//
// Ownership: the media is not owned and must outlive the object. The parse
// starts at construction; destruction cancels a parse still running and
// returns only once the engine's notification can no longer run.
// Threads: constructed and destroyed on one thread (the message thread),
// never from inside an engine callback. onDone runs once, on a preparser
// thread with engine locks held: it may only record and post.
class MediaParse
{
public:
    // What the engine made of the media.
    enum class Outcome
    {
        Running, // no answer yet
        Done,    // read; sub-items (if any) are in the media
        Failed,  // the media could not be opened
        Other    // skipped (not local), timed out, or refused (parsed before)
    };

    // timeoutMs: the engine gives up after this long (ms) and reports Other.
    MediaParse(libvlc_media_t* media, int timeoutMs, std::function<void()> onDone);
    ~MediaParse();
    MediaParse(const MediaParse&) = delete;
    MediaParse& operator=(const MediaParse&) = delete;

    // Any thread.
    Outcome outcome() const { return m_outcome.load(); }

private:
    static void onParsedChanged(const libvlc_event_t* event, void* self);
    void finish(Outcome outcome);

    libvlc_media_t* m_media; // not owned
    std::function<void()> m_onDone;
    std::atomic<Outcome> m_outcome{
        Outcome::Running};               // written once, by the engine or the constructor
    std::atomic<bool> m_reported{false}; // onDone has been called
};
