#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Sizes rows and text in proportion to a scale component (the player window):
// both heights are 3.5 percent of its height at the normal scale of 100
// percent, scaled by one percent setting shared by every instance. Classes
// that lay themselves out from these heights derive from it, take the window
// as their scale component and relayout in appProportionnalComponentResized,
// which runs whenever the scale component is resized.
//
// Message thread only, including the shared percent.
class AppProportionnalComponent : public juce::ComponentListener
{
public:
    AppProportionnalComponent() = default;
    ~AppProportionnalComponent() override;

    AppProportionnalComponent(const AppProportionnalComponent&) = delete;
    AppProportionnalComponent& operator=(const AppProportionnalComponent&) = delete;

    // Stops listening to the previous scale component and listens to the new
    // one (not owned; null for none). A scale component deleted first is
    // simply forgotten.
    void setScaleComponent(juce::Component* component);

    // Row height and text height in pixels: percent x scale component height x
    // 3.5 / 10000 (the integer product taken first); 24 without a scale
    // component.
    float getItemHeight() const;
    float getFontHeight() const;

    // The shared scale in percent (100 is normal).
    static int getItemHeightPercentageRelativeToScreen();
    // Sets the shared scale. Nothing is resized by this alone: components pick
    // the new heights up when they next lay themselves out; when a component
    // is given, its appProportionnalComponentResized runs at once.
    static void setItemHeightPercentageRelativeToScreen(int percent,
                                                        AppProportionnalComponent* component);

    // juce::ComponentListener: a resize of the scale component calls
    // appProportionnalComponentResized; a move does nothing.
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;

    // Relayout hook; does nothing by default.
    virtual void appProportionnalComponentResized();

private:
    float proportionalHeight() const;

    static int m_itemHeightScalePercent;
    juce::Component::SafePointer<juce::Component> m_scaleComponent;
};
