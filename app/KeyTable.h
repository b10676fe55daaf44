#pragma once

#include "app/PlayerCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

// When a row of the key table applies.
enum class KeyCondition
{
    always,
    menuShown,
    menuHidden,
    barShown,      // menu hidden, control bar shown
    barHidden,     // menu hidden, control bar hidden
    frontPage,     // the front page shows (nothing plays, menu hidden)
    frontPageTile, // the front page shows with a tile highlighted
};

struct KeyBinding
{
    juce::KeyPress key;
    KeyCondition condition;
    PlayerCommand command;
};

// What the conditions look at.
struct KeyContext
{
    bool menuShown = false;
    bool barShown = false;
    bool frontPageShown = false;
    bool tileHighlighted = false;
};

// The player's keys, in order of precedence: the first row whose key
// matches and whose condition holds gives the command. Keys the open menu
// takes itself (the arrows, Return, Backspace below the top level) never
// reach the table.
const std::vector<KeyBinding>& keyTable();

// Whether `pressed` is the binding's key: the same key code (letters in
// either case) or the same typed character, with the same Alt, Ctrl and
// Command state. Shift is not compared: it only picks a character ('+').
bool keyMatches(const juce::KeyPress& binding, const juce::KeyPress& pressed);

// The command of the first row for the key in that context, if any.
std::optional<PlayerCommand> commandForKey(const juce::KeyPress& key, KeyContext context);
