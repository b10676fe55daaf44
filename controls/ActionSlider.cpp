/*
 * Brings both delivery paths, the listener callback and the asynchronous update, together in
 * sliderValueChanged(), the one place where the stored action runs.
 */
#include "ActionSlider.h"

namespace
{
void doNothing(double) {}
} // namespace

ActionSlider::ActionSlider(const juce::String& name)
    : SliderWithInnerLabel(name), m_action(&doNothing)
{
    addListener(this);
}

ActionSlider::~ActionSlider()
{
    cancelPendingUpdate();
    removeListener(this);
}

void ActionSlider::setAction(Action action)
{
    // Keeps m_action callable, since calling an empty boost::function throws.
    m_action = action.empty() ? Action(&doNothing) : std::move(action);
}

void ActionSlider::sendValueLater()
{
    triggerAsyncUpdate();
}

void ActionSlider::sliderValueChanged(juce::Slider*)
{
    // A copy: the action may replace itself (by showing another use).
    const Action action = m_action;
    action(getValue());
}

void ActionSlider::handleAsyncUpdate()
{
    sliderValueChanged(this);
}
