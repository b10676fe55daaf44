/*
 * Makes, resizes and destroys the native window the video is drawn into. On Linux the constructor
 * creates an X11 child of the parent's native window, engineHandle() gives out its id, and fit()
 * must be called after the parent changes size, since X11 does not resize children along with it.
 * Without a native parent or a display, m_window stays 0, the handle is null and the other calls
 * do nothing. On other platforms the parent's own handle is used and fit() has no work.
 */
#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "VideoSurface.h"

#include "app/Platform.h"

#include <iostream>

#if defined(__linux__)
namespace
{
::Display* toolkitDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// The parent's size in physical pixels, at least one by one.
juce::Point<unsigned> physicalSize(juce::Component& parent, juce::ComponentPeer& peer)
{
    // JUCE sizes are logical, X11 sizes physical: 1280 by 720 at a scale of 1.5 gives 1920 by
    // 1080. X11 refuses a width or height of 0, hence the minimum of 1.
    const double scale = peer.getPlatformScaleFactor();
    return {(unsigned)juce::jmax(1, juce::roundToInt(parent.getWidth() * scale)),
            (unsigned)juce::jmax(1, juce::roundToInt(parent.getHeight() * scale))};
}
} // namespace

VideoSurface::VideoSurface(juce::Component& parent) : m_parent(parent)
{
    auto* peer = parent.getPeer();
    auto* x = toolkitDisplay();
    if (peer == nullptr || x == nullptr)
    {
        std::cerr << "VideoSurface: the video window has no native window; the video is drawn "
                     "nowhere\n";
        return;
    }
    const auto size = physicalSize(parent, *peer);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    m_window = XCreateSimpleWindow(x, (::Window)(juce::pointer_sized_uint)peer->getNativeHandle(),
                                   0, 0, size.x, size.y, 0, 0, BlackPixel(x, DefaultScreen(x)));
    XMapWindow(x, m_window);
    // Sends the buffered requests at once, without waiting for a reply.
    XFlush(x);
}

VideoSurface::~VideoSurface()
{
    auto* x = toolkitDisplay();
    if (m_window == 0 || x == nullptr)
        return;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XDestroyWindow(x, m_window);
    XFlush(x);
}

void* VideoSurface::engineHandle() const
{
    return (void*)(juce::pointer_sized_uint)m_window;
}

void VideoSurface::fit()
{
    auto* peer = m_parent.getPeer();
    auto* x = toolkitDisplay();
    if (m_window == 0 || peer == nullptr || x == nullptr)
        return;
    const auto size = physicalSize(m_parent, *peer);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XResizeWindow(x, m_window, size.x, size.y);
    XFlush(x);
}
#else
VideoSurface::VideoSurface(juce::Component& parent) : m_parent(parent) {}

VideoSurface::~VideoSurface() = default;

void* VideoSurface::engineHandle() const
{
    return moravio::platform::engineWindowHandle(m_parent);
}

void VideoSurface::fit() {}
#endif
