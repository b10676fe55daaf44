#pragma once

// The French translation built into the player: one UTF-8 text in the
// language-file format (a "language:" line, a "countries:" line, an empty
// line, then one "English" = "French" line per label, each ending with a line
// break). Every formatted label keeps the arguments of its English text.
extern const char* const frenchTranslation;
