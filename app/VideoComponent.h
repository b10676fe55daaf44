#pragma once

#include "app/KioskModeKeeper.h"
#include "engine/EventCallBack.h"
#include "engine/InputCallBack.h"
#include "engine/MouseInputCallBack.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/function.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VLCWrapper;
class VLCNativePopupComponent;
class TitleComponent;
class InvokeLater;
class ControlComponent;

// The player: the one borderless, non-opaque top-level window. The engine
// draws the video into a separate native window kept directly behind this
// one with the same screen rectangle; everything this window does not paint
// is transparent, so its children float over the video.
//
// Threads: everything runs on the message thread except the engine callbacks
// (vlc* operations, engine threads) and useTimeSlice ("BG tasks"), which
// only read atomics and engine state and queue the rest on the deferred-call
// queue.
class VideoComponent : public juce::Component,
                       public juce::KeyListener,
                       private juce::ComponentListener,
                       private juce::Slider::Listener,
                       private juce::Button::Listener,
                       private EventCallBack,
                       private InputCallBack,
                       private MouseInputCallBack,
                       private juce::TimeSliceClient
{
public:
    VideoComponent();
    ~VideoComponent() override;

    // juce::Component
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void userTriedToCloseWindow() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void broughtToFront() override;

    // Layout of the children from the window size and the menu item height.
    void updateSubComponentsBounds();

    // Full screen is kiosk mode of this window; every change is stored.
    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);
    void switchFullScreen();

    // The menu shows a long listing and is laid out three quarters wide.
    void setBrowsingFiles(bool browsingFiles);
    bool isBrowsingFiles() const { return m_browsingFiles; }

    // Settings (see the key tables in Settings.h). Message thread.
    juce::PropertiesFile& getSettings() { return m_settingsFile; }
    juce::PropertiesFile& getMediaTimes() { return m_mediaTimesFile; }
    void initFromSettings();
    void initIntSetting(const char* name);
    void initIntSetting(const char* name, int defaultValue);
    void initBoolSetting(const char* name);
    void initStrSetting(const char* name);

    // Any thread: runs f on the message thread, dropped when the queue does
    // not exist (during construction and destruction).
    void invokeLater(const boost::function<void()>& f);

    // Accessors for the menus and for tests.
    VLCWrapper* getVlc() const { return m_vlc.get(); }
    VLCNativePopupComponent* getVideoWindow() const { return m_videoWindow.get(); }
    TitleComponent* getTitleBar() const { return m_titleBar.get(); }
    juce::ResizableBorderComponent* getResizeBorder() const { return m_resizableBorder.get(); }
    const juce::StringArray& getFavorites() const { return m_favorites; }
    bool getAutoSubtitlesHeight() const { return m_autoSubtitlesHeight; }

    void onMenuExit();

    // Playback control. Message thread.
    // Appends the file to the playlist, plays it and seeks to its resume
    // position (blocking for at most 750 ms while the engine starts).
    void appendAndPlay(const std::string& path);
    void play();
    void pause();
    void stop();
    void switchPlayPause();
    // Seeks to timeMs (ms) once the engine takes it (waits at most 750 ms).
    void forceSetVideoTime(int64_t timeMs);
    // Seeks to the resume position stored under the item name, if any.
    void forceSetVideoTime(const std::string& name);
    // Stores the playing item's position in whole seconds (at most 30 records).
    void saveCurrentMediaTime();
    void initFromMediaDependantSettings();
    void startedSynchronous();
    void stoppedSynchronous();
    void updateTimeAndSlider(int64_t timeMs);

    // On-screen elements.
    void handleIdleTimeAndControlsVisibility();
    void setMenuTreeVisibleAndUpdateMenuButtonIcon(bool visible);
    bool isMenuVisible() const;
    bool isFrontpageVisible() const;
    ControlComponent* getControlComponent() const { return m_controlComponent.get(); }

    // The clock (ms) used for idleness; tests inject their own.
    void setClock(std::function<int64_t()> clock);

    // juce::KeyListener
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    // juce::TimeSliceClient
    int useTimeSlice() override;
    // juce::ComponentListener
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;
    void componentVisibilityChanged(juce::Component& component) override;
    // EventCallBack (engine threads)
    void vlcTimeChanged(int64_t newTimeMs) override;
    void vlcPaused() override;
    void vlcStarted() override;
    void vlcStopped() override;
    // InputCallBack (engine threads)
    void vlcPopupCallback(bool show) override;
    void vlcFullScreenControlCallback() override;
    // MouseInputCallBack (engine threads)
    void vlcMouseMove(int x, int y, int buttons) override;
    void vlcMouseClick(int x, int y, int buttons) override;
    // juce::Slider::Listener, juce::Button::Listener
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    float itemHeight() const;
    std::vector<juce::Button*> controlButtons() const;
    void keepVideoWindowBehind();
    int64_t now() const;
    void noteActivity(bool canHide);
    void showHoverTime(const juce::MouseEvent& e);
    int resumeSecondsFor(const std::string& name);
    void waitThenSeek(int64_t timeMs);
    void detachMouseCallbacks();
    void setTitleLater(const std::string& title);
    bool isMediaShowing() const; // any thread

    std::unique_ptr<VLCNativePopupComponent> m_videoWindow;
    std::unique_ptr<ControlComponent> m_controlComponent;
    juce::CriticalSection m_imageUpdate; // held while the constructor builds the children
    std::unique_ptr<VLCWrapper> m_vlc;
    bool m_sliderUpdating = false; // the user is seeking with the time slider
    bool m_videoUpdating = false;  // the engine is moving the time slider
    std::unique_ptr<TitleComponent> m_titleBar;
    std::unique_ptr<juce::ResizableBorderComponent> m_resizableBorder;
    juce::ComponentBoundsConstrainer m_defaultConstrainer;
    bool m_browsingFiles = false;
    std::atomic<bool> m_mouseHookSet{false}; // engine threads and message thread
    std::atomic<int64_t> m_lastMouseMoveMovieTime{0}; // ms; engine threads and message thread
    juce::PropertiesFile m_settingsFile;
    juce::PropertiesFile m_mediaTimesFile;
    juce::StringArray m_favorites;
    std::unique_ptr<InvokeLater> m_invokeLater;
    std::atomic<bool> m_canHideOSD{true}; // engine threads and message thread
    bool m_autoSubtitlesHeight = true;
    KioskModeKeeper m_kioskModeKeeper;
    std::function<int64_t()> m_clock;        // message thread and engine threads; set once
    std::atomic<bool> m_videoShown{false};   // written on the message thread, read anywhere
    std::atomic<bool> m_menuShown{false};    // written on the message thread, read anywhere
    juce::TimeSliceThread m_backgroundTasks;
};
