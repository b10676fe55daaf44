/*
 * Turns a key press into a player command by searching one fixed, ordered list of rows. A row is
 * chosen when its key matches the press and its condition holds for the state the caller passes
 * in, so the same key can mean different things as the menu, control bar or front page comes and
 * goes. The search stops at the first hit, which makes row order part of the behaviour.
 */
#include "KeyTable.h"

#include "app/MediaKeys.h"

namespace
{
using C = PlayerCommand;
using When = KeyCondition;

juce::KeyPress key(int code)
{
    return juce::KeyPress(code);
}

// Carries the character both as key code and as text, so a press can match by either; rows made
// from a code alone have no text.
juce::KeyPress character(juce::juce_wchar c)
{
    return juce::KeyPress((int)c, juce::ModifierKeys(), c);
}

bool holds(KeyCondition condition, KeyContext context)
{
    switch (condition)
    {
    case When::always:
        return true;
    case When::menuShown:
        return context.menuShown;
    case When::menuHidden:
        return !context.menuShown;
    case When::barShown:
        return !context.menuShown && context.barShown;
    case When::barHidden:
        return !context.menuShown && !context.barShown;
    // Does not look at menuShown: the caller must set frontPageShown only while the menu is
    // hidden, or these rows win over the menu's own, as with Backspace.
    case When::frontPage:
        return context.frontPageShown;
    case When::frontPageTile:
        return context.frontPageShown && context.tileHighlighted;
    }
    return false;
}
} // namespace

const std::vector<KeyBinding>& keyTable()
{
    using K = juce::KeyPress;
    // Front page rows must stay above the menuHidden and bar rows, which hold there too: below
    // them, Left would seek instead of moving the tile. Return opens a highlighted tile, and with
    // none highlighted falls through to openMenu.
    static const std::vector<KeyBinding> table = {
        {key(K::spaceKey), When::always, C::playPause},
        {key(K::playKey), When::always, C::playPause},
        {key(K::stopKey), When::always, C::stop},
        {key(K::fastForwardKey), When::always, C::next},
        {key(K::rewindKey), When::always, C::previous},
        {key(K::leftKey), When::frontPage, C::tileLeft},
        {key(K::rightKey), When::frontPage, C::tileRight},
        {key(K::upKey), When::frontPage, C::tileUp},
        {key(K::downKey), When::frontPage, C::tileDown},
        {key(K::returnKey), When::frontPageTile, C::openTile},
        {key(K::backspaceKey), When::frontPage, C::frontPageBack},
        {key(K::leftKey), When::menuHidden, C::seekBack},
        {key(K::rightKey), When::menuHidden, C::seekForward},
        {key(K::upKey), When::barShown, C::seekBackLong},
        {key(K::downKey), When::barShown, C::seekForwardLong},
        {key(K::upKey), When::barHidden, C::showControls},
        {key(K::downKey), When::barHidden, C::showControls},
        {key(MediaKeys::volumeUpKey), When::always, C::volumeUp},
        {character('+'), When::always, C::volumeUp},
        {character('='), When::always, C::volumeUp}, // the '+' key without Shift
        {key(MediaKeys::volumeDownKey), When::always, C::volumeDown},
        {character('-'), When::always, C::volumeDown},
        {key(MediaKeys::muteKey), When::always, C::mute},
        {character('m'), When::always, C::mute},
        {character('f'), When::always, C::fullScreen},
        {juce::KeyPress(K::returnKey, juce::ModifierKeys::altModifier, 0), When::always,
         C::fullScreen},
        {key(K::returnKey), When::menuHidden, C::openMenu},
        {key(MediaKeys::menuKey), When::menuHidden, C::openMenu},
        {key(MediaKeys::menuKey), When::menuShown, C::closeMenu},
        {key(K::escapeKey), When::menuShown, C::closeMenu},
        {key(K::backspaceKey), When::menuShown, C::closeMenu},
        {character('s'), When::always, C::nextSubtitles},
        {character('a'), When::always, C::nextAudioTrack},
        {character('p'), When::always, C::sliderModeMenu},
    };
    return table;
}

bool keyMatches(const juce::KeyPress& binding, const juce::KeyPress& pressed)
{
    // Keeps Alt+Return (full screen) apart from plain Return, whose tile row comes earlier in the
    // table.
    const auto a = binding.getModifiers();
    const auto b = pressed.getModifiers();
    if (a.isAltDown() != b.isAltDown() || a.isCtrlDown() != b.isCtrlDown() ||
        a.isCommandDown() != b.isCommandDown())
        return false;
    const int x = binding.getKeyCode();
    const int y = pressed.getKeyCode();
    if (x == y)
        return true;
    // Letter case is folded only for codes below 256; larger codes must be equal.
    if (x < 256 && y < 256 &&
        juce::CharacterFunctions::toLowerCase((juce::juce_wchar)x) ==
            juce::CharacterFunctions::toLowerCase((juce::juce_wchar)y))
        return true;
    // Catches a '+' typed on a key with another code. The zero test keeps rows without text from
    // matching every press that has none.
    return binding.getTextCharacter() != 0 &&
           binding.getTextCharacter() == pressed.getTextCharacter();
}

std::optional<PlayerCommand> commandForKey(const juce::KeyPress& key, KeyContext context)
{
    for (const auto& row : keyTable())
        if (keyMatches(row.key, key) && holds(row.condition, context))
            return row.command;
    return std::nullopt;
}
