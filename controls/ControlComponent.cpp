/*
 * Builds the bar from buttons with embedded images, a time slider and a secondary panel, and
 * places them all in resized() in proportion to the height. resized() also stores the panel's
 * rectangle, where paint() draws the clock while the panel is hidden. The time texts are composed
 * in setTime() and only drawn in paint(), so new ones appear at the next repaint, which
 * showPosition() requests itself.
 */
#include "ControlComponent.h"

#include "assets/EmbeddedAssets.h"
#include "controls/TimeFormat.h"

namespace
{
std::unique_ptr<juce::DrawableButton> makeButton(const char* name)
{
    auto button = std::make_unique<juce::DrawableButton>(name, juce::DrawableButton::ImageFitted);
    button->setOpaque(false);
    // Pointer and touch only: the keyboard stays with the player window.
    button->setWantsKeyboardFocus(false);
    button->setMouseClickGrabsKeyboardFocus(false);
    return button;
}
} // namespace

ControlComponent::ControlComponent()
{
    m_slider = std::make_unique<TimeSlider>();
    m_playPauseButton = makeButton("playPause");
    m_stopButton = makeButton("stop");
    m_fullscreenButton = makeButton("fullscreenButton");
    m_menuButton = makeButton("menuButton");
    m_auxilliaryControlButton = makeButton("2ndSliderModeButton");
    m_resetButton = makeButton("ResetButton");
    m_alternateControlComponent = std::make_unique<SecondaryControlComponent>();
    // Must follow the creation of the buttons and the panel, because it dereferences them.
    translateTexts();

    m_playImage = makeImage(play_svg, play_svgSize);
    m_pauseImage = makeImage(pause_svg, pause_svgSize);
    m_stopImage = makeImage(stop_svg, stop_svgSize);
    m_menuImage = makeImage(folderShortcut_svg, folderShortcut_svgSize);
    m_sliderModeImage = makeImage(star_svg, star_svgSize);
    m_fullscreenImage = makeImage(fullscreen_svg, fullscreen_svgSize);
    m_resetImage = makeImage(undo_svg, undo_svgSize);
    // The buttons keep their own copies of the images.
    m_playPauseButton->setImages(m_playImage.get());
    m_stopButton->setImages(m_stopImage.get());
    m_fullscreenButton->setImages(m_fullscreenImage.get());
    m_menuButton->setImages(m_menuImage.get());
    m_auxilliaryControlButton->setImages(m_sliderModeImage.get());
    m_resetButton->setImages(m_resetImage.get());

    addAndMakeVisible(*m_slider);
    for (auto* button : {m_playPauseButton.get(), m_stopButton.get(), m_fullscreenButton.get(),
                         m_menuButton.get(), m_auxilliaryControlButton.get(), m_resetButton.get()})
        addAndMakeVisible(*button);
    // Not made visible here, unlike the other children: while it is hidden, paint() draws the
    // clock in its place.
    addChildComponent(*m_alternateControlComponent);
    setOpaque(false);
}

ControlComponent::~ControlComponent() = default;

void ControlComponent::translateTexts()
{
    m_fullscreenButton->setTooltip(TRANS("Switch fullscreen"));
    m_menuButton->setTooltip(TRANS("Quick menu"));
    m_resetButton->setTooltip(TRANS("Reset"));
    m_alternateControlComponent->translateLabel();
}

std::unique_ptr<juce::Drawable> ControlComponent::makeImage(const char* data, int size) const
{
    if (data == nullptr || size <= 0)
        return nullptr;
    return juce::Drawable::createFromImageData(data, (size_t)size);
}

bool ControlComponent::isSecondaryPanelVisible() const
{
    return m_alternateControlComponent->isVisible();
}

void ControlComponent::resized()
{
    // With H = 100: b = 50, q = 25, s = 25, g = 40 and x0 = 375. The play button then spans x 25
    // to 100, and stop, full screen and menu follow in steps of 50 up to 250.
    const int H = getHeight();
    const int W = getWidth();
    const int b = H / 2;
    const int q = b / 2;
    const int s = (int)(H * 0.25);
    // The slider panel, whose label is as tall as the panel, fills most of
    // the button row, just under the time slider: its text is never smaller
    // than the menu rows' text, and the bar's dark foot shows below it.
    const int g = (4 * b) / 5;
    const int x0 = 7 * b + s;

    m_slider->setBounds(q + b + s, H - s - b, W - (q + b + s) - q, s);
    m_playPauseButton->setBounds(q, H - (b + s), b + s, b + s);
    m_stopButton->setBounds(q + b + s, H - b, b, b);
    m_fullscreenButton->setBounds(q + 2 * b + s, H - b, b, b);
    m_menuButton->setBounds(q + 3 * b + s, H - b, b, b);
    m_auxilliaryControlButton->setBounds(6 * b + s, H - b, b, b);
    // Equal margins of x0 on both sides centre the panel: with H = 100 and W = 1000 it spans 375
    // to 625. The mode button ends where it begins and the reset button starts where it ends.
    m_secondaryBounds = {x0, (H - b) + 1, W - 2 * x0, g};
    m_alternateControlComponent->setBounds(m_secondaryBounds);
    m_resetButton->setBounds(x0 + m_secondaryBounds.getWidth(), H - b, b, b);
}

void ControlComponent::paint(juce::Graphics& g)
{
    const float h = (float)getHeight();
    const float w = (float)getWidth();
    const float e = h * 0.5f;
    // Top edge of the shaded background: about 18.9 for a height of 100, a little above the time
    // slider at 25.
    const float f = h - 0.3f * h - e - (e / 22.f) * 0.5f;

    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.5f), w / 2.f, f,
                                           juce::Colours::black, w / 2.f, h, false));
    g.fillRect(0.f, f, w, h);

    juce::Font font = g.getCurrentFont();
    font.setHeight(getFontHeight());
    font.setTypefaceName("Times New Roman");
    font.setStyleFlags(juce::Font::plain);
    g.setFont(font);
    g.setColour(juce::Colours::white);

    // The right edge falls at w - e / 22, a margin of about 2 pixels at a height of 100. The final
    // 1.f forbids squeezing the text horizontally.
    g.drawFittedText(m_timeString, (int)(2.f * e + e / 22.f), (int)(h - e),
                     (int)(w - 2.f * (e / 22.f) - 2.f * e), (int)e, juce::Justification::topRight,
                     1, 1.f);
    if (!isSecondaryPanelVisible())
        g.drawFittedText(m_currentTimeString, m_secondaryBounds, juce::Justification::centred, 1,
                         1.f);
}

void ControlComponent::setTime(long long time, long long length)
{
    m_timeString = juce::String(toString(time)) + "/" + juce::String(toString(length));
    const juce::int64 now = juce::Time::currentTimeMillis();
    // The end is the present time plus what remains: at 20:00, 30 minutes into 90, the text reads
    // "20:00 -> 21:00". It assumes uninterrupted playback at normal speed, and the clock advances
    // only when this method is called.
    m_currentTimeString =
        juce::Time(now).formatted("%H:%M") + juce::Time(now + length - time).formatted(" -> %H:%M");
}

void ControlComponent::showPosition(long long time, long long length)
{
    // The check also avoids dividing by zero. The product is computed in double, so 30000 of
    // 120000 ms gives exactly a quarter of the slider's maximum.
    if (length > 0)
        m_slider->setValue((double)time * m_slider->getMaximum() / (double)length,
                           juce::dontSendNotification);
    setTime(time, length);
    if (isVisible())
        repaint(); // the time texts it paints
}

void ControlComponent::showPausedControls()
{
    m_showingPause = false;
    m_playPauseButton->setImages(m_playImage.get());
    setVisible(true);
}

void ControlComponent::showPlayingControls()
{
    m_showingPause = true;
    m_playPauseButton->setImages(m_pauseImage.get());
    setVisible(true);
}

void ControlComponent::hidePlayingControls()
{
    // Leaves the image and m_showingPause alone, so isShowingPauseImage() still reports the last
    // state shown.
    setVisible(false);
}
