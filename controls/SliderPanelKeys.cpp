/*
 * Turns key presses into calls on the panel while the mode is on. Each slider of the group is a
 * function that shows it on the panel, which reports back through panelShown during that very
 * call; a flag marks such calls so that they don't end the mode.
 */
#include "SliderPanelKeys.h"

#include "controls/SecondaryControlComponent.h"

SliderPanelKeys::SliderPanelKeys(SecondaryControlComponent& panel) : m_panel(panel) {}

void SliderPanelKeys::begin(std::vector<Slider> sliders, int current)
{
    if (sliders.empty())
        return;
    m_sliders = std::move(sliders);
    m_current = juce::jlimit(0, (int)m_sliders.size() - 1, current);
    showCurrent();
    m_active = true;
    m_panel.repaint();
}

void SliderPanelKeys::end()
{
    if (!m_active)
        return;
    // Cleared before onEnd runs, so a nested call to end stops at the check above.
    m_active = false;
    m_panel.repaint();
    if (onEnd)
        onEnd();
}

void SliderPanelKeys::panelShown()
{
    if (!m_switching)
        end();
}

void SliderPanelKeys::showCurrent()
{
    m_switching = true;
    m_sliders[(size_t)m_current]();
    m_switching = false;
}

bool SliderPanelKeys::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (!m_active || mods.isAltDown() || mods.isCtrlDown() || mods.isCommandDown())
        return false;
    using K = juce::KeyPress;
    const int code = key.getKeyCode();
    if (code == K::leftKey || code == K::rightKey)
    {
        m_panel.stepValue(code == K::rightKey ? 1 : -1);
        return true;
    }
    if (code == K::upKey || code == K::downKey)
    {
        const int count = (int)m_sliders.size();
        // Wraps at both ends: with 3 sliders, Up from 0 gives (0 + 2) % 3 = 2.
        m_current = (m_current + (code == K::downKey ? 1 : count - 1)) % count;
        showCurrent();
        m_panel.repaint();
        return true;
    }
    if (code == K::returnKey || code == K::backspaceKey || code == K::escapeKey)
    {
        end();
        return true;
    }
    return false;
}
