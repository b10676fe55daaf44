/*
 * Checks when a discovery start is allowed, by handing the policy a state and a callback that
 * answers whether the network is usable. One test goes through the states with a fresh policy each
 * time; the other keeps one policy through repeated failures, since the count of starts lives in
 * it.
 */
#include "upnp/DiscoveryStartPolicy.h"

#include <gtest/gtest.h>

namespace
{
using State = DiscoveryStartPolicy::State;

TEST(DiscoveryStartPolicy, StartsOnlyWithAUsableNetworkAndNeverBesideAStartOrARun)
{
    struct Case
    {
        State state;
        bool usable;
        bool starts;
        bool networkAsked;
    };
    const Case cases[] = {
        {State::notStarted, false, false, true}, {State::notStarted, true, true, true},
        {State::failed, false, false, true},     {State::failed, true, true, true},
        {State::starting, true, false, false},   {State::running, true, false, false},
    };
    for (const Case& c : cases)
    {
        DiscoveryStartPolicy policy;
        bool asked = false;
        EXPECT_EQ(policy.shouldStart(c.state,
                                     [&]
                                     {
                                         // Records that the policy called back: while starting or
                                         // running it must refuse without asking about the
                                         // network.
                                         asked = true;
                                         return c.usable;
                                     }),
                  c.starts)
            << "state " << (int)c.state << ", usable " << c.usable;
        EXPECT_EQ(asked, c.networkAsked) << "state " << (int)c.state;
    }
}

TEST(DiscoveryStartPolicy, StartsAgainAfterFailuresUpToItsBoundThenSaysSoOnce)
{
    DiscoveryStartPolicy policy(3);
    const auto usable = [] { return true; };
    EXPECT_TRUE(policy.shouldStart(State::notStarted, usable));
    // An occasion without a usable network is no start.
    EXPECT_FALSE(policy.shouldStart(State::failed, [] { return false; }));
    EXPECT_TRUE(policy.shouldStart(State::failed, usable));
    // The third start granted. It would be refused here had the occasion without a network been
    // counted towards the bound of 3.
    EXPECT_TRUE(policy.shouldStart(State::failed, usable));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(policy.shouldStart(State::failed, usable));
    EXPECT_FALSE(policy.shouldStart(State::failed, usable));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("3 times"), std::string::npos) << told;
    // The first newline being the last character proves that two refusals wrote one line between
    // them.
    EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line: " << told;
}
} // namespace
