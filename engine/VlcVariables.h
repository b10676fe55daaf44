#pragma once

#include "VlcCore.h"

#include <cstdint>
#include <string>
#include <vector>

// Typed access to the variables of an engine object (a video output, an
// audio output, a player, the engine object itself). A variable that does
// not exist, or holds another type, reads as the neutral value and is never
// written, so a wrong name can neither crash nor change anything.
//
// Threads: any thread except from inside an engine variable callback of the
// same variable. Null objects and null names are accepted.

// The variable's type class (VLC_VAR_INTEGER, VLC_VAR_STRING, ...), 0 when
// the object has no such variable.
int variableClass(vlc_object_t* object, const char* name);

// An integer variable's value; 0 when absent or not an integer.
int64_t getIntegerVariable(vlc_object_t* object, const char* name);
// Writes an integer, or a boolean (non-zero is true), variable. False when
// there is no variable of either type.
bool setIntegerVariable(vlc_object_t* object, const char* name, int64_t value);

// Writes a floating-point variable. False when there is no such variable.
bool setFloatVariable(vlc_object_t* object, const char* name, double value);

// A string variable's value; "" when absent, empty or not a string.
std::string getStringVariable(vlc_object_t* object, const char* name);
// False when there is no string variable of that name.
bool setStringVariable(vlc_object_t* object, const char* name, const std::string& value);

// The values of a string variable's list of choices, in the engine's order
// (a missing value reads as ""); empty when absent or without choices.
std::vector<std::string> getStringVariableChoices(vlc_object_t* object, const char* name);
