/*
 * Turns C text handed over by the engine into an owned std::string.
 */
#include "EngineStrings.h"

#include <cstdlib>

std::string takeEngineString(char* text)
{
    if (text == nullptr)
        return {};
    std::string result(text);
    std::free(text);
    return result;
}
