#include "app/PlayerCommands.h"
#include "controls/ControlComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

// A table runs the action of the command it is asked for and nothing else;
// a command it has no action for does nothing and is listed as missing.
TEST(PlayerCommands, RunsTheNamedCommandsActionAndListsTheMissingOnes)
{
    std::vector<int> ran;
    const PlayerCommands commands({
        {PlayerCommand::playPause, [&] { ran.push_back(1); }},
        {PlayerCommand::stop, [&] { ran.push_back(2); }},
        {PlayerCommand::stop, [&] { ran.push_back(3); }}, // a second row is not used
        {PlayerCommand::mute, nullptr},                   // no action: missing
    });
    commands.run(PlayerCommand::stop);
    commands.run(PlayerCommand::playPause);
    commands.run(PlayerCommand::mute);
    commands.run(PlayerCommand::exit);
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));

    const std::vector<PlayerCommand> missing = commands.missing();
    EXPECT_EQ(missing.size(), (size_t)lastPlayerCommand + 1 - 2);
    for (const PlayerCommand present : {PlayerCommand::playPause, PlayerCommand::stop})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), present), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), PlayerCommand::mute), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), lastPlayerCommand), 1);
}

// Every button of the control bar runs one command of its own, the same one
// the keys run (play/pause is Space's; there is no second toggle).
TEST(PlayerCommands, EachBarButtonRunsACommandOfItsOwn)
{
    ControlComponent bar;
    const auto buttons = PlayerCommands::barButtons(bar);
    std::set<juce::Button*> seen;
    std::set<PlayerCommand> commands;
    for (const auto& [button, command] : buttons)
    {
        seen.insert(button);
        commands.insert(command);
    }
    int children = 0;
    for (auto* child : bar.getChildren())
        if (dynamic_cast<juce::Button*>(child) != nullptr)
        {
            ++children;
            EXPECT_EQ(seen.count(static_cast<juce::Button*>(child)), 1u) << child->getName();
        }
    EXPECT_EQ(buttons.size(), (size_t)children);
    EXPECT_EQ(commands.size(), buttons.size());
    EXPECT_EQ(buttons.front().first, &bar.playPauseButton());
    EXPECT_EQ(buttons.front().second, PlayerCommand::playPause);
}
