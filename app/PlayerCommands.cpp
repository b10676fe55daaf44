/*
 * Looks commands up in a table filled at construction; running a command and listing the gaps
 * share one lookup, so they agree on what has an action.
 */
#include "PlayerCommands.h"

#include "controls/ControlComponent.h"

#include <iostream>

PlayerCommands::PlayerCommands(std::vector<Row> rows) : m_rows(std::move(rows)) {}

// A row with an empty action is passed over, so a later row for the same command can still supply
// one.
const PlayerCommands::Action* PlayerCommands::find(PlayerCommand command) const
{
    for (const auto& row : m_rows)
        if (row.command == command && row.action)
            return &row.action;
    return nullptr;
}

void PlayerCommands::run(PlayerCommand command) const
{
    if (const Action* action = find(command))
        (*action)();
    else
        std::cerr << "Moravio: no action for player command " << (int)command << "\n";
}

std::vector<PlayerCommand> PlayerCommands::missing() const
{
    std::vector<PlayerCommand> none;
    // The casts rely on the enumerators having no explicit values: they run from 0 without gaps.
    for (int c = 0; c <= (int)lastPlayerCommand; ++c)
        if (find((PlayerCommand)c) == nullptr)
            none.push_back((PlayerCommand)c);
    return none;
}

std::vector<std::pair<juce::Button*, PlayerCommand>>
PlayerCommands::barButtons(ControlComponent& bar)
{
    // The pointers are good only while the bar's buttons exist.
    return {{&bar.playPauseButton(), PlayerCommand::playPause},
            {&bar.stopButton(), PlayerCommand::stop},
            {&bar.fullscreenButton(), PlayerCommand::fullScreen},
            {&bar.menuButton(), PlayerCommand::toggleMenu},
            {&bar.sliderModeButton(), PlayerCommand::sliderModeMenu},
            {&bar.resetButton(), PlayerCommand::resetSlider}};
}
