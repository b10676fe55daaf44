#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The content of an option editor's call-out box: holds the editor (a slider,
// a colour selector) at its own size and reports the edited value once the box
// has closed. A call-out box deletes its content after it is dismissed, so the
// report comes from the destructor, with the editor still alive.
//
// When the owner (the player window) is deleted while the box is open, the
// box is dismissed and nothing is reported. Message thread only.
class CallOutEditor : public juce::Component, private juce::ComponentListener
{
public:
    using CloseAction = std::function<void(juce::Component& editor)>;

    // editor: owned and already sized. onClose runs at most once. owner: not
    // owned; listened to until either side goes.
    CallOutEditor(std::unique_ptr<juce::Component> editor, CloseAction onClose,
                  juce::Component& owner);
    ~CallOutEditor() override;
    CallOutEditor(const CallOutEditor&) = delete;
    CallOutEditor& operator=(const CallOutEditor&) = delete;

    juce::Component& editor() { return *m_editor; }
    void resized() override;

private:
    void componentBeingDeleted(juce::Component& component) override;

    std::unique_ptr<juce::Component> m_editor;
    CloseAction m_onClose;
    juce::Component::SafePointer<juce::Component> m_owner;
};
