#include "CallOutEditor.h"

CallOutEditor::CallOutEditor(std::unique_ptr<juce::Component> editor, CloseAction onClose,
                             juce::Component& owner)
    : m_editor(std::move(editor)), m_onClose(std::move(onClose)), m_owner(&owner)
{
    setSize(m_editor->getWidth(), m_editor->getHeight());
    addAndMakeVisible(*m_editor);
    owner.addComponentListener(this);
}

CallOutEditor::~CallOutEditor()
{
    if (m_owner != nullptr)
    {
        m_owner->removeComponentListener(this);
        if (m_onClose)
            m_onClose(*m_editor);
    }
}

void CallOutEditor::resized()
{
    m_editor->setBounds(getLocalBounds());
}

void CallOutEditor::componentBeingDeleted(juce::Component& component)
{
    // The owner's members are already gone: report nothing, and end the
    // box's modal state so it does not hold the input of later windows.
    component.removeComponentListener(this);
    m_onClose = nullptr;
    m_owner = nullptr;
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
    {
        box->exitModalState(0);
        box->setVisible(false);
    }
}
