#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "OverlayShape.h"

#if defined(__linux__)
#include <X11/extensions/shape.h>
#endif

#include <algorithm>
#include <iostream>
#include <utility>

namespace
{
juce::ResizableBorderComponent* asBorder(juce::Component* child)
{
    return dynamic_cast<juce::ResizableBorderComponent*>(child);
}

#if defined(__linux__)
// The window's ring of the given thickness, in its physical pixels.
std::vector<XRectangle> ringRectangles(juce::Rectangle<int> size, juce::BorderSize<int> border,
                                       double scale)
{
    const auto px = [scale](int v) { return juce::roundToInt(v * scale); };
    const int w = px(size.getWidth()), h = px(size.getHeight());
    const int top = std::min(px(border.getTop()), h), bottom = std::min(px(border.getBottom()), h);
    const int left = std::min(px(border.getLeft()), w), right = std::min(px(border.getRight()), w);
    const int middle = std::max(0, h - top - bottom);
    std::vector<XRectangle> rects;
    const auto add = [&rects](int x, int y, int rw, int rh)
    {
        if (rw > 0 && rh > 0)
            rects.push_back({(short)x, (short)y, (unsigned short)rw, (unsigned short)rh});
    };
    add(0, 0, w, top);
    add(0, top, left, middle);
    add(w - right, top, right, middle);
    add(0, h - bottom, w, bottom);
    return rects;
}
#endif
} // namespace

OverlayShape::OverlayShape(juce::Component& window, juce::Component& videoWindow, Hooks hooks)
    : m_window(window), m_videoWindow(videoWindow), m_hooks(std::move(hooks))
{
    m_window.addComponentListener(this);
    m_videoWindow.addMouseListener(this, true);
    watchChildren();
}

OverlayShape::~OverlayShape()
{
    stopTimer();
    for (auto& child : m_watched)
        if (child != nullptr)
            child->removeComponentListener(this);
    m_videoWindow.removeMouseListener(this);
    m_window.removeComponentListener(this);
    apply(Shape::full);
}

void OverlayShape::watchChildren()
{
    for (auto* child : m_window.getChildren())
    {
        const bool known = std::any_of(m_watched.begin(), m_watched.end(),
                                       [child](const auto& p) { return p == child; });
        if (!known)
        {
            child->addComponentListener(this);
            m_watched.emplace_back(child);
        }
    }
    m_watched.erase(std::remove_if(m_watched.begin(), m_watched.end(),
                                   [](const auto& p) { return p == nullptr; }),
                    m_watched.end());
}

OverlayShape::Shape OverlayShape::target() const
{
    if (!m_hooks.pictureShowing || !m_hooks.pictureShowing())
        return Shape::full;
    bool border = false;
    for (auto* child : m_window.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (asBorder(child) == nullptr)
            return Shape::full;
        border = true;
    }
    return border ? Shape::border : Shape::empty;
}

void OverlayShape::update()
{
    m_wanted = target();
    // A shape made of rectangles is made again for a new size.
    const bool stale =
        m_shaped && m_wanted != Shape::empty && m_appliedBounds != m_window.getLocalBounds();
    if (m_wanted == m_applied && !stale)
    {
        stopTimer();
        return;
    }
    // Growing comes first, before anything is painted into the area; a
    // shrink (or a border ring for a new size) waits for the paint of what
    // went.
    if (m_wanted == Shape::full || (int)m_wanted < (int)m_applied)
    {
        stopTimer();
        apply(m_wanted);
    }
    else if (!isTimerRunning())
        startTimer(shrinkDelayMs);
}

void OverlayShape::componentVisibilityChanged(juce::Component& component)
{
    if (&component != &m_window)
        update();
}

void OverlayShape::componentChildrenChanged(juce::Component&)
{
    watchChildren();
    update();
}

void OverlayShape::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    if (&component == &m_window && wasResized)
        update();
}

void OverlayShape::mouseMove(const juce::MouseEvent& e)
{
    // The toolkit also reports a move at a resting pointer when the window
    // under it changes, as the shape shrinks: that is no move.
    const auto at = e.getScreenPosition();
    if (std::exchange(m_lastPointer, at) == at)
        return;
    if (m_applied != Shape::full && m_hooks.pointerOverPicture)
        m_hooks.pointerOverPicture();
}

void OverlayShape::timerCallback()
{
    // Asked again: what the window draws may have changed since.
    m_wanted = target();
    if (apply(m_wanted))
        stopTimer();
}

#if defined(__linux__)
bool OverlayShape::apply(Shape shape)
{
    auto* peer = m_window.getPeer();
    auto* system = juce::XWindowSystem::getInstance();
    auto* x = system != nullptr ? system->getDisplay() : nullptr;
    if (peer == nullptr || x == nullptr)
    {
        m_applied = Shape::full;
        return shape == Shape::full;
    }
    const auto window = (::Window)(juce::pointer_sized_uint)peer->getNativeHandle();
    if (shape != Shape::full)
    {
        // What the window paints while it still has its shape: nothing over
        // the picture. A paint still in flight would land after the shape is
        // set and stay behind, outside it, until it grows again.
        if (system->getNumPaintsPendingForWindow(window) > 0)
            return false;
        peer->performAnyPendingRepaintsNow();
    }
    int event = 0, error = 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (!XShapeQueryExtension(x, &event, &error))
    {
        static bool told = false;
        if (!std::exchange(told, true))
            std::cerr << "OverlayShape: the X server has no SHAPE extension; the window stays "
                         "composited over the video\n";
        m_applied = Shape::full;
        return true;
    }
    if (shape == Shape::full && !m_shaped)
    {
        m_applied = shape;
        return true;
    }
    {
        // Whole again as one rectangle of the window's size, not by taking
        // the shape away: GNOME's compositor keeps drawing the last shape a
        // window had once it has none.
        const double scale = peer->getPlatformScaleFactor();
        std::vector<XRectangle> rects;
        if (shape == Shape::full)
            rects.push_back({0, 0, (unsigned short)juce::roundToInt(m_window.getWidth() * scale),
                             (unsigned short)juce::roundToInt(m_window.getHeight() * scale)});
        else if (shape == Shape::border)
            for (auto* child : m_window.getChildren())
                if (auto* border = asBorder(child); border != nullptr && border->isVisible())
                    rects = ringRectangles(m_window.getLocalBounds(), border->getBorderThickness(),
                                           scale);
        XShapeCombineRectangles(x, window, ShapeInput, 0, 0, rects.data(), (int)rects.size(),
                                ShapeSet, YXBanded);
        // Drawn, an empty shape keeps one pixel in the corner, which the
        // window leaves transparent: mutter takes a shape without any
        // rectangle for none at all and goes on showing the window's last
        // frame.
        if (rects.empty())
            rects.push_back({0, 0, 1, 1});
        XShapeCombineRectangles(x, window, ShapeBounding, 0, 0, rects.data(), (int)rects.size(),
                                ShapeSet, YXBanded);
    }
    XFlush(x);
    m_shaped = true;
    const Shape was = std::exchange(m_applied, shape);
    m_appliedBounds = m_window.getLocalBounds();
    const auto pointerAt =
        juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    if (shape != Shape::full)
        m_lastPointer = pointerAt;
    else
    {
        m_window.repaint();
        if (was != Shape::full && m_hooks.wholeAgain)
            m_hooks.wholeAgain(pointerAt);
    }
    return true;
}
#else
bool OverlayShape::apply(Shape shape)
{
    m_applied = Shape::full;
    return shape == Shape::full;
}
#endif
