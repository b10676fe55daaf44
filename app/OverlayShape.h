#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Takes the transparent player window out of the compositor's work while it
// draws nothing over a playing film. A compositor blends every window over
// the video on each video frame where the video changed, even where the
// window is wholly transparent; a window whose X shape is empty covers no
// pixel, so there is nothing to blend.
//
// The window's shape follows what it draws:
// - full (unshaped) while the picture is not showing (the front page, the
//   ended state) or any child of the window is visible over it (the control
//   bar, the title bar, the menu, a tooltip...);
// - otherwise, while a resizable border is visible (a window, not full
//   screen), only the border's ring, which still draws its frame and takes
//   the pointer to resize;
// - otherwise empty: nothing takes the pointer (the input shape), so its
//   moves go to the video window below, and nothing is drawn but the one
//   transparent pixel in the corner (the bounding shape; see apply()).
// Growing is done at once, before the toolkit paints what it shows. Shrinking
// waits until the window has painted itself transparent, so that the frame
// the compositor keeps for it holds nothing stale once the shape grows again.
//
// The keyboard focus stays where it is: a shape changes neither X focus nor
// stacking. Pointer moves over the picture while the shape is empty reach
// the video window; those the toolkit sees there go to pointerOverPicture
// (the engine reports the ones over the drawn video itself), and the player
// then shows its bar, which gives the window its shape back.
//
// Message thread only. Neither component is owned; both outlive this object.
// On systems without X11 the window keeps its shape and this only forwards
// the pointer.
class OverlayShape : private juce::ComponentListener,
                     private juce::MouseListener,
                     private juce::Timer
{
public:
    enum class Shape
    {
        full,
        border,
        empty
    };

    // What the window tells and is told, each called on the message thread.
    struct Hooks
    {
        // Whether a film's picture (playing or paused) is under the window
        // now; asked at each update.
        std::function<bool()> pictureShowing;
        // The pointer moved over the video window while the shape let it
        // through.
        std::function<void()> pointerOverPicture;
        // The window is whole again, the pointer at the screen position: the
        // window saw none of its moves meanwhile, so a report there is no move.
        std::function<void(juce::Point<int>)> wholeAgain;
    };

    OverlayShape(juce::Component& window, juce::Component& videoWindow, Hooks hooks);
    ~OverlayShape() override;

    // Brings the shape in line with what the window draws now. Children
    // shown or hidden and the window resized call it themselves; the player
    // calls it when the picture comes or goes.
    void update();

    // The shape the window has now, and the one it is going to.
    Shape applied() const { return m_applied; }
    Shape wanted() const { return m_wanted; }

    OverlayShape(const OverlayShape&) = delete;
    OverlayShape& operator=(const OverlayShape&) = delete;

private:
    // A child shown or hidden, added or removed, the window resized.
    void componentVisibilityChanged(juce::Component&) override;
    void componentChildrenChanged(juce::Component&) override;
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override;
    // Over the video window (only while the engine does not take the moves).
    void mouseMove(const juce::MouseEvent&) override;
    // Shrinks once the window has painted.
    void timerCallback() override;

    void watchChildren();
    Shape target() const;
    // Sets the native window's shape; false while it cannot yet (paints in
    // flight, no native window).
    bool apply(Shape shape);

    static constexpr int shrinkDelayMs = 30;

    juce::Component& m_window;
    juce::Component& m_videoWindow;
    Hooks m_hooks;
    std::vector<juce::Component::SafePointer<juce::Component>> m_watched;
    bool m_shaped = false; // the native window has been given a shape
    Shape m_applied = Shape::full;
    Shape m_wanted = Shape::full;
    juce::Rectangle<int> m_appliedBounds; // the window's size the border shape was made for
    juce::Point<int> m_lastPointer; // screen; where the pointer was last seen over the video window
};
