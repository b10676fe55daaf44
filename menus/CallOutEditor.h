#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The content of an option editor's call-out box: holds the editor (a slider,
// a colour selector) at its own size and reports the edited value once the box
// has closed. A call-out box deletes its content after it is dismissed, so the
// report comes from the destructor, with the editor still alive.
//
// It takes the keyboard focus once shown (an editor with focusable children
// of its own, a text entry, gets it in them), so that the keys alone edit: Left
// and Right move a slider by its key step (controls/KeyStep.h), Up and Down
// move a colour selector through a palette, Return closes the box (Escape
// too, as the box itself has it); both report the value.
//
// When the owner (the player window) is deleted while the box is open, the
// box is dismissed and nothing is reported. Message thread only.
class CallOutEditor : public juce::Component,
                      private juce::ComponentListener,
                      private juce::AsyncUpdater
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
    bool keyPressed(const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;

    // The colours Up and Down go through, and the one after (steps > 0) or
    // before the palette colour nearest to `colour`, wrapping.
    static const std::vector<juce::Colour>& palette();
    static juce::Colour paletteStep(juce::Colour colour, int steps);

private:
    void componentBeingDeleted(juce::Component& component) override;
    void handleAsyncUpdate() override;

    std::unique_ptr<juce::Component> m_editor;
    CloseAction m_onClose;
    juce::Component::SafePointer<juce::Component> m_owner;
};
