#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MenuContext;

// A one-line text entry for a text setting, shown in a call-out box over the
// menu: typed with the keyboard (a remote's keys included), Return stores the
// text and closes the box, Escape or a click outside closes it unchanged. A
// secret (a key, a password) starts empty, shows only dots and is never
// printed; a plain setting starts with its current value.
// Message thread only.
class TextSettingEditor : public juce::Component, private juce::TextEditor::Listener
{
public:
    using Store = std::function<void(const juce::String& text)>;

    TextSettingEditor(const juce::String& current, bool secret, int width, int rowHeight);

    // Opens the box over the window's menu; store runs once with the text
    // when Return closed it. The box goes with the window.
    static void show(MenuContext& context, const juce::String& current, bool secret, Store store);

    bool wasCommitted() const { return m_committed; }
    juce::String text() const { return m_editor.getText(); }
    juce::TextEditor& editor() { return m_editor; }

    void resized() override;
    void visibilityChanged() override;

private:
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void close();

    juce::TextEditor m_editor;
    bool m_committed = false;
};
