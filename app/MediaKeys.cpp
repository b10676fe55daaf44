#include "MediaKeys.h"

#include <iostream>

#if defined(__linux__)
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// X.h names its key event type KeyPress, which hides juce::KeyPress.
namespace
{
constexpr int xKeyPressEvent = KeyPress;
}
#undef KeyPress
#endif

// Past JUCE's own media codes (0xffeeff00 to 0xffeeff03), with its
// extended-key bit set as on theirs.
const int MediaKeys::volumeUpKey = (int)0xffeeff10;
const int MediaKeys::volumeDownKey = (int)0xffeeff11;
const int MediaKeys::muteKey = (int)0xffeeff12;
const int MediaKeys::menuKey = (int)0xffeeff13;

int MediaKeys::keyCodeForKeysym(unsigned long keysym)
{
#if defined(__linux__)
    static const struct
    {
        unsigned long keysym;
        int keyCode;
    } table[] = {
        {XF86XK_AudioPlay, juce::KeyPress::playKey},
        {XF86XK_AudioPause, juce::KeyPress::playKey},
        {XF86XK_AudioStop, juce::KeyPress::stopKey},
        {XF86XK_AudioNext, juce::KeyPress::fastForwardKey},
        {XF86XK_AudioPrev, juce::KeyPress::rewindKey},
        {XF86XK_AudioRaiseVolume, volumeUpKey},
        {XF86XK_AudioLowerVolume, volumeDownKey},
        {XF86XK_AudioMute, muteKey},
        {XK_Menu, menuKey},
        {XF86XK_MenuKB, menuKey},
        // A remote's Back and OK (Select) are Backspace and Return.
        {XF86XK_Back, juce::KeyPress::backspaceKey},
        {XK_Select, juce::KeyPress::returnKey},
        {XF86XK_Select, juce::KeyPress::returnKey},
    };
    for (const auto& row : table)
        if (row.keysym == keysym)
            return row.keyCode;
#else
    juce::ignoreUnused(keysym);
#endif
    return 0;
}

MediaKeys::MediaKeys(juce::Component& window, juce::Component* videoWindow)
    : juce::ComponentMovementWatcher(&window), m_window(window), m_videoWindow(videoWindow)
{
#if defined(__linux__)
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::cerr << "MediaKeys: cannot open the X display; media keys stay unmapped\n";
        return;
    }
    m_display = display;
    juce::LinuxEventLoop::registerFdCallback(ConnectionNumber(display),
                                             [this](int) { readEvents(); });
    watchWindow();
    if (auto* peer = m_videoWindow != nullptr ? m_videoWindow->getPeer() : nullptr)
    {
        XSelectInput(display, (::Window)(juce::pointer_sized_uint)peer->getNativeHandle(),
                     KeyPressMask);
        XFlush(display);
    }
#endif
}

MediaKeys::~MediaKeys()
{
#if defined(__linux__)
    if (auto* display = static_cast<Display*>(m_display))
    {
        juce::LinuxEventLoop::unregisterFdCallback(ConnectionNumber(display));
        XCloseDisplay(display);
    }
#endif
}

void MediaKeys::componentPeerChanged()
{
    watchWindow();
}

void MediaKeys::watchWindow()
{
#if defined(__linux__)
    auto* display = static_cast<Display*>(m_display);
    auto* peer = m_window.getPeer();
    if (display == nullptr || peer == nullptr)
        return;
    const auto window = (::Window)(juce::pointer_sized_uint)peer->getNativeHandle();
    if (window == m_watched)
        return;
    m_watched = window;
    // Key events go to every client that selects them on the window, so
    // JUCE's own connection keeps receiving them as before.
    XSelectInput(display, window, KeyPressMask);
    XFlush(display);
#endif
}

void MediaKeys::readEvents()
{
#if defined(__linux__)
    auto* display = static_cast<Display*>(m_display);
    // Until Xlib's queue is empty: a reply read while handling one event may
    // bring further events into the queue without waking the socket.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify)
        {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (event.type != xKeyPressEvent)
            continue;
        const int keyCode = keyCodeForKeysym(XLookupKeysym(&event.xkey, 0));
        if (keyCode == 0)
            continue;
        for (auto* window : {&m_window, m_videoWindow.getComponent()})
            if (auto* peer = window != nullptr ? window->getPeer() : nullptr;
                peer != nullptr &&
                (::Window)(juce::pointer_sized_uint)peer->getNativeHandle() == event.xkey.window)
            {
                peer->handleKeyPress(keyCode, 0);
                break;
            }
    }
#endif
}
