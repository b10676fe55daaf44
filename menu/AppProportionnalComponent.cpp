/*
 * Turns the scale component's height and a shared percent into one height, used for both rows and
 * text. The height is computed at each call, so a changed percent shows at the next layout. The
 * listener registration follows the scale pointer, and resizes reach derived classes through a
 * virtual hook.
 */
#include "menu/AppProportionnalComponent.h"

int AppProportionnalComponent::m_itemHeightScalePercent = 100;

namespace
{
constexpr float unscaledHeight = 24.0f; // pixels, with no scale component
// 3.5 % of the scale component's height at 100 %; the percent is a further
// factor, hence the division by 100 x 100.
constexpr float heightFactor = 3.5f;
constexpr float percentSquared = 10000.0f;
} // namespace

AppProportionnalComponent::~AppProportionnalComponent()
{
    // Unregisters from the scale component, which would otherwise call a deleted listener at its
    // next resize.
    setScaleComponent(nullptr);
}

void AppProportionnalComponent::setScaleComponent(juce::Component* component)
{
    // The safe pointer becomes null when the component is deleted, so only a living one is asked
    // to remove the listener.
    if (m_scaleComponent != nullptr)
        m_scaleComponent->removeComponentListener(this);
    m_scaleComponent = component;
    if (component != nullptr)
        component->addComponentListener(this);
}

float AppProportionnalComponent::proportionalHeight() const
{
    if (m_scaleComponent == nullptr)
        return unscaledHeight;
    // At 100 percent and a height of 800 the product is 80000, which gives 80000 x 3.5 / 10000 =
    // 28 pixels.
    const int product = m_itemHeightScalePercent * m_scaleComponent->getHeight();
    return (float)product * heightFactor / percentSquared;
}

float AppProportionnalComponent::getItemHeight() const
{
    return proportionalHeight();
}

float AppProportionnalComponent::getFontHeight() const
{
    return proportionalHeight();
}

int AppProportionnalComponent::getItemHeightPercentageRelativeToScreen()
{
    return m_itemHeightScalePercent;
}

void AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(
    int percent, AppProportionnalComponent* component)
{
    m_itemHeightScalePercent = percent;
    if (component != nullptr)
        component->appProportionnalComponentResized();
}

void AppProportionnalComponent::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        appProportionnalComponentResized();
}

void AppProportionnalComponent::appProportionnalComponentResized() {}
