/*
 * Wraps one editing component for a call-out box, steers it from the keyboard and hands it to a
 * callback when the wrapper is destroyed. Construction takes the editor's size and starts
 * listening to the owner, whose deletion cancels the callback. A change of parent queues a focus
 * grab, after which key presses change a slider or colour selector in place. Return dismisses the
 * box, which then deletes this object and so reports the value.
 */
#include "CallOutEditor.h"

#include "controls/KeyStep.h"

#include <juce_gui_extra/juce_gui_extra.h>

CallOutEditor::CallOutEditor(std::unique_ptr<juce::Component> editor, CloseAction onClose,
                             juce::Component& owner)
    : m_editor(std::move(editor)), m_onClose(std::move(onClose)), m_owner(&owner)
{
    // The editor must be non-null and sized by now: the box lays itself out around this size.
    setSize(m_editor->getWidth(), m_editor->getHeight());
    addAndMakeVisible(*m_editor);
    owner.addComponentListener(this);
    // The box takes the keys of the editors it drives itself (a slider, a
    // colour selector); any other (a text entry) keeps the focus in its own
    // children, which a grab of this box then hands on to.
    if (dynamic_cast<juce::Slider*>(m_editor.get()) != nullptr ||
        dynamic_cast<juce::ColourSelector*>(m_editor.get()) != nullptr)
    {
        setWantsKeyboardFocus(true);
        m_editor->setWantsKeyboardFocus(false);
    }
}

CallOutEditor::~CallOutEditor()
{
    // A focus grab queued by parentHierarchyChanged may still be waiting and must not arrive
    // during destruction.
    cancelPendingUpdate();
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

void CallOutEditor::parentHierarchyChanged()
{
    // The box shows its content once it is on screen and modal.
    triggerAsyncUpdate();
}

void CallOutEditor::handleAsyncUpdate()
{
    // The hierarchy also changes on removal, when nothing is showing; a child already holding the
    // focus keeps it.
    if (isShowing() && !hasKeyboardFocus(true))
        grabKeyboardFocus();
}

bool CallOutEditor::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Returning false passes modified keys on; Shift is not tested, so Shift with an arrow still
    // steps.
    if (mods.isAltDown() || mods.isCtrlDown() || mods.isCommandDown())
        return false;
    using K = juce::KeyPress;
    const int code = key.getKeyCode();
    if (auto* slider = dynamic_cast<juce::Slider*>(m_editor.get());
        slider != nullptr && (code == K::leftKey || code == K::rightKey))
    {
        const double step =
            keyStep(slider->getMinimum(), slider->getMaximum(), slider->getInterval());
        // The slider limits the result to its range, so a step past either end stops there.
        slider->setValue(slider->getValue() + (code == K::rightKey ? step : -step),
                         juce::sendNotificationSync);
        return true;
    }
    if (auto* selector = dynamic_cast<juce::ColourSelector*>(m_editor.get());
        selector != nullptr && (code == K::upKey || code == K::downKey))
    {
        selector->setCurrentColour(
            paletteStep(selector->getCurrentColour(), code == K::downKey ? 1 : -1),
            juce::sendNotificationSync);
        return true;
    }
    if (code == K::returnKey)
    {
        // dismiss only posts a message, so this object still exists when the handler returns.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        return true;
    }
    return false;
}

const std::vector<juce::Colour>& CallOutEditor::palette()
{
    static const std::vector<juce::Colour> colours = {
        juce::Colours::white,   juce::Colours::yellow, juce::Colours::orange, juce::Colours::red,
        juce::Colours::magenta, juce::Colours::blue,   juce::Colours::cyan,   juce::Colours::lime,
        juce::Colours::grey,    juce::Colours::black,
    };
    return colours;
}

juce::Colour CallOutEditor::paletteStep(juce::Colour colour, int steps)
{
    const auto& colours = palette();
    const auto distance = [](juce::Colour a, juce::Colour b)
    {
        const int r = a.getRed() - b.getRed();
        const int g = a.getGreen() - b.getGreen();
        const int bl = a.getBlue() - b.getBlue();
        // Squared RGB distance, alpha ignored; the largest, 3 * 255 * 255 = 195075, fits an int.
        return r * r + g * g + bl * bl;
    };
    // The strict comparison below keeps the earlier palette entry on a tie.
    int nearest = 0;
    for (int i = 1; i < (int)colours.size(); ++i)
        if (distance(colours[(size_t)i], colour) < distance(colours[(size_t)nearest], colour))
            nearest = i;
    const int count = (int)colours.size();
    // The remainder can be negative, hence the added count: with 10 colours, one step back from
    // index 0 gives -1, then 9 (black); one step on from 9 gives 0 (white).
    return colours[(size_t)(((nearest + steps) % count + count) % count)];
}
