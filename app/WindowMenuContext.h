/*
 * Implements the MenuContext interface on top of a single reference to the player window, so that
 * menu code can work through the interface alone. It keeps no state of its own: each getter reads
 * the window when called, so an answer such as engine() can differ from one call to the next.
 */
#pragma once

#include "app/MenuContext.h"

// A declaration is enough for the reference held here; the source file includes the full class to
// reach its members.
class VideoComponent;

// The player window as its menus see it: each member forwards to the window
// or one of its parts. Owned by the window. Message thread.
class WindowMenuContext : public MenuContext
{
public:
    explicit WindowMenuContext(VideoComponent& window) : m_window(window) {}

    AbstractMenu& menu() override;
    VLCWrapper* engine() override;
    StoredPropertiesFile& settings() override;
    const MenuIcons& icons() const override;
    const MediaKinds& mediaKinds() const override;
    BackgoundUPNP* upnp() override;
    ControlComponent& controlBar() override;
    IconMenu& frontPage() override;
    juce::Component& window() override;

    void runCommand(PlayerCommand command) override;
    void setBrowsingFiles(bool browsingFiles) override;
    bool isFullScreen() const override;
    void hideMenuLater() override;
    void invokeLater(const boost::function<void()>& f) override;
    void relayoutLater() override;
    void popupClosed() override;

    void appendAndPlay(const std::string& path) override;
    void queue(const std::string& path) override;
    void playListItem(int index) override;
    void loadSubtitle(const juce::File& file) override;

    void showVolumeSlider(double volume) override;
    void showPlaybackSpeedSlider() override;
    void showAudioOffsetSlider() override;
    void showSubtitlesOffsetSlider() override;
    void adjustBarSlider(int index) override;
    bool autoSubtitlesHeight() const override;
    void setAutoSubtitlesHeight(bool automatic) override;
    void updateControlsLater() override;

private:
    VideoComponent& m_window;
};
