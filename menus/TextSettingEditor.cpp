/*
 * Shows a one-line entry in a call-out box and hands the typed text to a callback when the box
 * closes. Return and Escape both just dismiss the box; Return first sets a flag, and the closing
 * callback made in show() reads it to decide whether to store.
 */
#include "TextSettingEditor.h"

#include "app/MenuContext.h"
#include "menu/AbstractMenu.h"
#include "menus/CallOutEditor.h"

namespace
{
// The dot shown for each character of a secret.
constexpr juce::juce_wchar secretDot = 0x2022;
} // namespace

TextSettingEditor::TextSettingEditor(const juce::String& current, bool secret, int width,
                                     int rowHeight)
{
    m_editor.setMultiLine(false);
    m_editor.setReturnKeyStartsNewLine(false);
    m_editor.setFont(juce::Font((float)rowHeight * 0.6f));
    // The current value of a secret is not filled in, so Return on an untouched field stores an
    // empty text.
    if (secret)
        m_editor.setPasswordCharacter(secretDot);
    else
        m_editor.setText(current, false);
    m_editor.addListener(this);
    addAndMakeVisible(m_editor);
    setSize(width, rowHeight);
}

void TextSettingEditor::show(MenuContext& context, const juce::String& current, bool secret,
                             Store store)
{
    const juce::Rectangle<int> menuArea = context.menu().asComponent()->getBounds();
    // A sixteenth of the window height but at least 24: 1080 gives 67, 320 gives 24 instead of 20.
    const int rowHeight = juce::jmax(24, context.window().getHeight() / 16);
    auto editor = std::make_unique<TextSettingEditor>(
        current, secret, juce::jmax(200, menuArea.getWidth() * 3 / 4), rowHeight);
    juce::CallOutBox::launchAsynchronously(
        std::make_unique<CallOutEditor>(
            std::move(editor),
            [&context, store = std::move(store)](juce::Component& c)
            {
                // The cast holds because the component passed back is the editor created above.
                auto& entry = static_cast<TextSettingEditor&>(c);
                if (entry.wasCommitted())
                    store(entry.text().trim());
                context.popupClosed();
            },
            context.window()),
        menuArea.withSizeKeepingCentre(menuArea.getWidth(), rowHeight), &context.window());
}

void TextSettingEditor::resized()
{
    m_editor.setBounds(getLocalBounds());
}

void TextSettingEditor::visibilityChanged()
{
    // JUCE gives keyboard focus only to a component that is on screen.
    if (isShowing())
        m_editor.grabKeyboardFocus();
}

void TextSettingEditor::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // Set before closing, as the callback reads it.
    m_committed = true;
    close();
}

void TextSettingEditor::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    close();
}

void TextSettingEditor::close()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
