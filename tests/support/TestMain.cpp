#include "TestSupport.h"
#include "VirtualDisplay.h"
#include "app/Platform.h"

#include <gtest/gtest.h>

// Every test binary runs its tests on the JUCE message thread (this thread),
// on a virtual display when there is no real one.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    moravio::test::VirtualDisplay display;
    moravio::platform::initialiseThreads();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
