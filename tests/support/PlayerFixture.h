#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class VideoComponent;
namespace moravio::menus
{
class PlayerMenus;
}

namespace moravio::test
{
// A player window in a fresh working folder, with its menus as the program
// gives them. Settings written with writeSettings() before open() are what
// the window starts from.
class PlayerFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    void writeSettings(const juce::String& valueElements);
    void writeWindowedSettings(const juce::String& moreValueElements = {});
    void open();
    // As a user starts the player to use it with keys: the settings written
    // (none: a first start, full screen), the pointer away from the window
    // to come (at rest over it, it would hold the bar or highlight a tile),
    // the window opened with the keyboard focus. Fails the test otherwise.
    void openWithKeys(const juce::String& valueElements = {});
    void close();
    // Appends and plays a generated clip; waits until the window shows it.
    bool playClip(const std::string& clip, int timeoutMs = 10000);

    ScopedWorkingDirectory cwd;
    // The icon the menus give a file extension (with or without the dot),
    // and a file or folder.
    const juce::Drawable* iconFor(const juce::String& extension) const;
    const juce::Drawable* iconFor(const juce::File& file) const;

    std::unique_ptr<VideoComponent> window;
    moravio::menus::PlayerMenus* menus = nullptr; // owned by the window
};
} // namespace moravio::test
