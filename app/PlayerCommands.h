#pragma once

#include "app/PlayerCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

class ControlComponent;

// The player's one set of commands: one action per command. The key table,
// the control bar's buttons and the menu's rows all name a command and run
// it here, so that every way of asking does the same. Message thread.
class PlayerCommands
{
public:
    using Action = std::function<void()>;
    struct Row
    {
        PlayerCommand command;
        Action action;
    };

    // A command named in more than one row keeps its first.
    explicit PlayerCommands(std::vector<Row> rows);

    // Runs the command's action; a command the table has no action for does
    // nothing, with one line on standard error.
    void run(PlayerCommand command) const;
    // Every command that has no action (none for a complete table), in the
    // order of the enumeration.
    std::vector<PlayerCommand> missing() const;

    // The control bar's buttons, each with the command it runs.
    static std::vector<std::pair<juce::Button*, PlayerCommand>> barButtons(ControlComponent& bar);

private:
    const Action* find(PlayerCommand command) const;

    std::vector<Row> m_rows;
};
