#include "SubtitleServices.h"

juce::String SubtitleServices::serviceName() const
{
    juce::String domain = juce::URL(searchEndpoint).getDomain();
    for (const char* prefix : {"api.", "www."})
        if (domain.startsWithIgnoreCase(prefix))
            domain = domain.substring((int)strlen(prefix));
    return domain;
}
