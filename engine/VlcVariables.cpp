/*
 * Typed reads and writes of engine variables. Every getter and setter first asks variableClass for
 * the variable's type and goes on only when it fits, because the engine's var_ calls expect the
 * right type. Null objects and names are caught there too: they give class 0, which matches none
 * of the types asked for.
 */
#include "VlcVariables.h"

#include <cstdlib>

int variableClass(vlc_object_t* object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return 0;
    // The mask drops flag bits such as VLC_VAR_HASCHOICE, so the result can be compared directly
    // with the class constants.
    return var_Type(object, name) & VLC_VAR_CLASS;
}

int64_t getIntegerVariable(vlc_object_t* object, const char* name)
{
    if (variableClass(object, name) != VLC_VAR_INTEGER)
        return 0;
    return var_GetInteger(object, name);
}

bool setIntegerVariable(vlc_object_t* object, const char* name, int64_t value)
{
    switch (variableClass(object, name))
    {
    case VLC_VAR_INTEGER:
        return var_SetInteger(object, name, value) == VLC_SUCCESS;
    case VLC_VAR_BOOL:
        // Any non-zero value becomes true: 2 and -1 both write true.
        return var_SetBool(object, name, value != 0) == VLC_SUCCESS;
    default:
        return false;
    }
}

bool setFloatVariable(vlc_object_t* object, const char* name, double value)
{
    if (variableClass(object, name) != VLC_VAR_FLOAT)
        return false;
    return var_SetFloat(object, name, (float)value) == VLC_SUCCESS;
}

std::string getStringVariable(vlc_object_t* object, const char* name)
{
    if (variableClass(object, name) != VLC_VAR_STRING)
        return {};
    char* text = var_GetString(object, name);
    if (text == nullptr)
        return {};
    std::string value(text);
    // var_GetString hands over an allocated copy, which must be freed here.
    std::free(text);
    return value;
}

bool setStringVariable(vlc_object_t* object, const char* name, const std::string& value)
{
    if (variableClass(object, name) != VLC_VAR_STRING)
        return false;
    return var_SetString(object, name, value.c_str()) == VLC_SUCCESS;
}

std::vector<std::string> getStringVariableChoices(vlc_object_t* object, const char* name)
{
    std::vector<std::string> choices;
    if (variableClass(object, name) != VLC_VAR_STRING)
        return choices;
    vlc_value_t values;
    vlc_value_t texts;
    if (var_Change(object, name, VLC_VAR_GETCHOICES, &values, &texts) != VLC_SUCCESS)
        return choices;
    if (values.p_list != nullptr)
    {
        for (int i = 0; i < values.p_list->i_count; ++i)
        {
            const char* value = values.p_list->p_values[i].psz_string;
            // A null entry is kept as "" so that the positions still match the engine's list.
            choices.emplace_back(value != nullptr ? value : "");
        }
    }
    // This frees both lists together with their strings, so the values have to be copied before
    // it.
    var_FreeList(&values, &texts);
    return choices;
}
