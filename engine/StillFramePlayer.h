#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DisplayCallback;
struct libvlc_media_player_t;

// Takes single pictures of a media file without playing it: each open starts
// an input of its own, paused from the start (at startMs when given), with
// no audio, no subtitles and the decoder's cheapest settings for one picture
// (fast seek to the key frame, loop filter skipped, one decoding thread,
// hurry-up). The engine still decodes and shows the first picture of a
// paused input, into the memory the display callback hands it: RGB, 8 bits
// a channel, width x height pixels, scaled there by the engine.
//
// Threads: one thread at a time drives it (never from inside an engine
// callback); the display callback runs on engine threads. Ownership: the
// display callback is not owned and must outlive this object.
class StillFramePlayer
{
public:
    StillFramePlayer(DisplayCallback& display, int width, int height, int pitch);
    // Stops the current input first: no callback runs once this has returned.
    ~StillFramePlayer();
    StillFramePlayer(const StillFramePlayer&) = delete;
    StillFramePlayer& operator=(const StillFramePlayer&) = delete;

    // Starts a paused input of path (a file system path), from startMs (ms;
    // 0 for the beginning). Stops the previous input first. False when the
    // engine cannot make the media (nothing is open then).
    bool open(const std::string& path, int64_t startMs);
    // Stops the input and waits for its threads to end (an input thread
    // gone, its decoder and video output with it). Nothing when none is open.
    void stop();
    bool isOpen() const { return m_open; }

    // The media's length (ms), or -1 while it is not known.
    int64_t length() const;
    // Whether the open input can be started elsewhere than at its beginning.
    bool isSeekable() const;
    // Whether the input ended or failed: no picture will come.
    bool hasFailed() const;
    // Whether the input has started (paused at its start): it has read the
    // file's tags by then.
    bool isStarted() const;

    // The cover picture attached to the open file (a tagged picture, an
    // attached cover file), as the engine reports it once the input has
    // read the file's tags (see isStarted). The engine copies it into its
    // own art cache, and path names that copy: only a file inside that
    // cache is named, never a path a tag gives. pending: the engine named
    // an attachment but has not copied it out yet.
    struct Cover
    {
        std::string path; // local path (UTF-8), "" when there is none (yet)
        bool pending = false;
    };
    Cover cover() const;

private:
    struct PlayerDeleter
    {
        void operator()(libvlc_media_player_t* p) const;
    };

    std::unique_ptr<libvlc_media_player_t, PlayerDeleter> m_player; // null without an engine
    bool m_open = false;
};
