#pragma once

#include <string>

// Copies a string that the engine allocated for the caller and frees it;
// "" for null. Any thread.
std::string takeEngineString(char* text);
