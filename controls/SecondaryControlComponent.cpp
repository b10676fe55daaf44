/*
 * Runs one slider, with optional arrow buttons, for whichever setting was shown last. Showing a
 * use stores its label, reset value and shift step, then loads the slider and hands it the action.
 * Reset, key steps and arrows each work out a range shift and a target, and pass both to one
 * shared routine that applies them and sees that the action hears of the change. The key mode is
 * told when a use is shown or the panel hides, and calls back into the panel to step the value or
 * show another slider.
 */
#include "SecondaryControlComponent.h"

#include "assets/EmbeddedAssets.h"
#include "controls/KeyStep.h"
#include "menu/MenuBase.h"

#include <cmath>

namespace
{
// The adjust mode's frame, of the panel's height.
const float keyFrameThickness = 0.12f;

std::unique_ptr<juce::DrawableButton> makeArrowButton(const char* name, const juce::Drawable* image)
{
    auto button = std::make_unique<juce::DrawableButton>(name, juce::DrawableButton::ImageFitted);
    button->setImages(image);
    button->setOpaque(false);
    button->setWantsKeyboardFocus(false);
    button->setMouseClickGrabsKeyboardFocus(false);
    return button;
}
} // namespace

SecondaryControlComponent::SecondaryControlComponent()
{
    m_leftImage = juce::Drawable::createFromImageData(left_svg, (size_t)left_svgSize);
    m_rightImage = juce::Drawable::createFromImageData(right_svg, (size_t)right_svgSize);

    m_slider = std::make_unique<ActionSlider>("AlternateControlComponentSlider");
    m_leftButton = makeArrowButton("m_leftButton", m_leftImage.get());
    m_rightButton = makeArrowButton("m_rightButton", m_rightImage.get());
    m_leftButton->addListener(this);
    m_rightButton->addListener(this);

    addAndMakeVisible(*m_slider);
    addChildComponent(*m_leftButton);
    addChildComponent(*m_rightButton);
    setOpaque(false);
    // The focus only in adjust mode, never from a click.
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);
    m_slider->setWantsKeyboardFocus(false);
    m_slider->setMouseClickGrabsKeyboardFocus(false);
}

SecondaryControlComponent::~SecondaryControlComponent()
{
    m_leftButton->removeListener(this);
    m_rightButton->removeListener(this);
}

void SecondaryControlComponent::show(const juce::String& label, Action action, double value,
                                     double resetValue, double minimum, double maximum,
                                     double interval, double shiftStep)
{
    m_shiftStep = shiftStep;
    m_resetValue = resetValue;
    // A value beyond the range (a delay reached earlier with the arrows) would
    // be clamped by the slider and the clamped value sent to the setting: the
    // range is moved by whole shift steps to hold it instead.
    if (shiftStep > 0. && (value < minimum || value > maximum))
    {
        // The range's centre moves to the value or less than one shift step above it, which keeps
        // the value inside as long as a shift step is at most half the range's width. For -5 to 5
        // with step 5 and value 12, delta is 15 and the range becomes 10 to 20.
        const double delta = std::ceil((value - (minimum + maximum) / 2.) / shiftStep) * shiftStep;
        minimum += delta;
        maximum += delta;
    }
    m_leftButton->setVisible(shiftStep > 0.);
    m_rightButton->setVisible(shiftStep > 0.);
    m_slider->setRange(minimum, maximum, interval);
    m_slider->setValue(value, juce::sendNotificationAsync);
    m_label = label;
    m_slider->setLabelFormat(juce::translate(label));
    m_slider->setAction(std::move(action));
    // The arrows may have come or gone without a change of size, so the layout has to be run by
    // hand.
    resized();
    setVisible(true);
    m_keys.panelShown();
}

void SecondaryControlComponent::translateLabel()
{
    if (m_label.isNotEmpty())
        m_slider->setLabelFormat(juce::translate(m_label));
}

void SecondaryControlComponent::reset()
{
    const double minimum = m_slider->getMinimum();
    const double maximum = m_slider->getMaximum();
    double delta = 0.;
    // Without a step the range cannot move: the value is kept inside it.
    if ((m_resetValue < minimum || m_resetValue > maximum) && m_shiftStep > 0.)
        delta = std::ceil((m_resetValue - (minimum + maximum) / 2.) / m_shiftStep) * m_shiftStep;
    shiftRangeAndSet(delta, m_resetValue);
}

void SecondaryControlComponent::disableAndHide()
{
    m_slider->clearAction();
    setVisible(false);
    // Hiding a visible panel has already ended the mode through visibilityChanged; this second
    // call then does nothing.
    m_keys.end();
}

void SecondaryControlComponent::adjust(std::vector<SliderPanelKeys::Slider> sliders, int current)
{
    m_keys.begin(std::move(sliders), current);
    // An empty group leaves the mode off, and the focus is then not taken.
    if (m_keys.isActive() && isShowing())
        grabKeyboardFocus();
}

void SecondaryControlComponent::stepValue(int steps)
{
    const double minimum = m_slider->getMinimum();
    const double maximum = m_slider->getMaximum();
    const double target =
        m_slider->getValue() + steps * keyStep(minimum, maximum, m_slider->getInterval());
    // With range -5 to 5, interval 0.1 and shift step 5, one step up from 5 targets 5.2: delta is
    // 10 and the range becomes 5 to 15. One step down from -5 targets -5.2: delta is -5 and the
    // range becomes -10 to 0. Without a shift step, delta stays 0 and the target is clamped to the
    // old ends.
    double delta = 0.;
    if ((target < minimum || target > maximum) && m_shiftStep > 0.)
        delta = std::ceil((target - (minimum + maximum) / 2.) / m_shiftStep) * m_shiftStep;
    shiftRangeAndSet(delta, juce::jlimit(minimum + delta, maximum + delta, target));
}

bool SecondaryControlComponent::keyPressed(const juce::KeyPress& key)
{
    if (!m_keys.keyPressed(key))
        return false;
    // Also runs for the key that ended the mode, after onAdjustEnd.
    if (m_onAdjustKey)
        m_onAdjustKey();
    return true;
}

void SecondaryControlComponent::focusLost(FocusChangeType cause)
{
    // Focus lost in other ways leaves the mode on. The slider and arrows are set not to take the
    // focus from a click, so using them does not end it.
    if (cause == focusChangedByMouseClick && isAdjusting())
        m_keys.end();
}

void SecondaryControlComponent::visibilityChanged()
{
    if (!isVisible())
        m_keys.end();
}

// Drawn after the children, because the slider would cover a frame painted beneath it. Panels up
// to 16 pixels tall get the 2 pixel minimum.
void SecondaryControlComponent::paintOverChildren(juce::Graphics& g)
{
    if (isAdjusting())
        paintKeyFrame(g, m_slider->getBounds().toFloat(),
                      juce::jmax(2.f, keyFrameThickness * (float)getHeight()));
}

void SecondaryControlComponent::buttonClicked(juce::Button* button)
{
    double delta = 0.;
    if (button == m_leftButton.get())
        delta = -m_shiftStep;
    else if (button == m_rightButton.get())
        delta = m_shiftStep;
    else
        return;
    const double minimum = m_slider->getMinimum() + delta;
    const double maximum = m_slider->getMaximum() + delta;
    shiftRangeAndSet(delta, juce::jlimit(minimum, maximum, m_slider->getValue()));
}

// Pressing the right arrow at value 3 in 0 to 10 with shift step 5 gives delta 5 and target 5. The
// new range, 5 to 15, silently lifts the value to 5, so setting the target changes nothing;
// clamped (5) differs from before (3), and the value is sent explicitly.
void SecondaryControlComponent::shiftRangeAndSet(double delta, double target)
{
    const double before = m_slider->getValue();
    if (delta != 0.)
        m_slider->setRange(m_slider->getMinimum() + delta, m_slider->getMaximum() + delta,
                           m_slider->getInterval());
    // The range change keeps the value inside the range without telling the
    // listeners; when setting the target changes nothing more, the action
    // would never hear of the move.
    const double clamped = m_slider->getValue();
    m_slider->setValue(target, juce::sendNotificationAsync);
    if (clamped != before && m_slider->getValue() == clamped)
        m_slider->sendValueLater();
}

void SecondaryControlComponent::resized()
{
    const int H = getHeight();
    const int W = getWidth();
    // Arrows are squares as wide as the panel is tall: at 200 by 20 with both shown, the slider
    // spans 20 to 180.
    const int side = m_shiftStep > 0. ? H : 0;
    int left = 0;
    int right = W;
    if (m_leftButton->isVisible())
    {
        m_leftButton->setBounds(0, 0, side, H);
        left = side;
    }
    if (m_rightButton->isVisible())
    {
        m_rightButton->setBounds(W - side, 0, side, H);
        right = W - side;
    }
    m_slider->setBounds(left, 0, right - left, H);
}
