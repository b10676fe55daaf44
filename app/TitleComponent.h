#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The tab across the top of the player showing the media title; dragging it
// moves the player window when that is allowed (not in full screen).
class TitleComponent : public juce::Component
{
public:
    // window: the component moved by a drag (not owned; outlives the bar).
    explicit TitleComponent(juce::Component* window);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // UTF-8 title; empty shows the default text. Message thread.
    void setTitle(const std::string& title);
    const std::string& getTitle() const { return m_title; }
    void setAllowDrag(bool allow) { m_allowDrag = allow; }
    bool getAllowDrag() const { return m_allowDrag; }

private:
    bool dragApplies(const juce::MouseEvent& e) const;

    juce::Component* m_componentToMove;
    juce::ComponentDragger m_dragger;
    std::string m_title;
    bool m_allowDrag = false;
};
