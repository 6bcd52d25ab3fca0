/*
 * Checks the two ways to change simulation settings: a comma-separated text given to parse() and a
 * list of words given to applyCommand(). Results are compared as whole objects, so a field changed
 * by mistake shows up too. Bad input must return false, leave a message and keep the object as it
 * was. The command test takes parse() as its reference: both routes start from the same settings
 * and must end at equal ones.
 */
#include "ads/SimulationSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ads::SimulationSettings;
using Player = ads::SimulationSettings::Player;

// Parses a text that should be valid into default settings. A refusal is recorded with the
// parser's message but doesn't stop the test, so the caller still gets settings to compare.
SimulationSettings parsed(const std::string& text)
{
    SimulationSettings settings;
    std::string error;
    EXPECT_TRUE(SimulationSettings::parse(text, settings, error)) << text << ": " << error;
    return settings;
}

struct ValidCase {
    const char* text;
    std::function<void(SimulationSettings&)> expectedChange; // applied to the "on" defaults
};

TEST(SimulationSettings, ParsesPresetsAndItems)
{
    const std::vector<ValidCase> cases = {
        {"on", [](SimulationSettings&) {}},
        {"off", [](SimulationSettings& s) { s.m_fillRate = 0.0; }},
        {"flaky",
         [](SimulationSettings& s) {
             s.m_fillRate = 0.5;
             s.m_latencySeconds = 1.0;
             s.m_openFailureRate = 0.2;
         }},
        {"fill=0.5,latency=1,fail-load=interstitial,player=close-after:3",
         [](SimulationSettings& s) {
             s.m_fillRate = 0.5;
             s.m_latencySeconds = 1.0;
             s.m_failLoadInterstitial = true;
             s.m_closeAfterSeconds = 3.0;
         }},
        {"flaky,latency=2",
         [](SimulationSettings& s) {
             // Items apply from left to right: flaky sets latency 1, then latency=2 replaces it,
             // while fill 0.5 and open failure rate 0.2 stay. A preset placed last wins over what
             // came before, so in the next case nothing is left of latency=2.
             s.m_fillRate = 0.5;
             s.m_latencySeconds = 2.0;
             s.m_openFailureRate = 0.2;
         }},
        {"latency=2,on", [](SimulationSettings&) {}},
        {" fill = 0.25 , seed=42 ",
         [](SimulationSettings& s) {
             // Blanks around the item, its name and its value don't count.
             s.m_fillRate = 0.25;
             s.m_seed = 42;
         }},
        {"fail-load=all,fail-load=banner:off",
         [](SimulationSettings& s) {
             // The word all includes the banner; banner:off then takes back that one and leaves
             // the other two failing.
             s.m_failLoadInterstitial = true;
             s.m_failLoadRewarded = true;
         }},
        {"fail-open=all,fail-open=none", [](SimulationSettings&) {}},
        {"fail-open=rewarded,fail-open-rate=0.1",
         [](SimulationSettings& s) {
             s.m_failOpenRewarded = true;
             s.m_openFailureRate = 0.1;
         }},
        {"never-answer=on", [](SimulationSettings& s) { s.m_neverAnswer = true; }},
        {"player=skip,video=12",
         [](SimulationSettings& s) {
             s.m_player = Player::Skip;
             s.m_videoSeconds = 12.0;
         }},
        {"player=manual", [](SimulationSettings& s) { s.m_player = Player::Manual; }},
        {"reward=coins:5",
         [](SimulationSettings& s) {
             // The value is split at the colon into the reward's type and its amount.
             s.m_rewardType = "coins";
             s.m_rewardAmount = 5;
         }},
    };
    for (const ValidCase& c : cases) {
        // Built anew for each case, so one case's change can't leak into the next.
        SimulationSettings expected;
        c.expectedChange(expected);
        EXPECT_EQ(parsed(c.text), expected) << c.text;
    }
}

struct InvalidCase {
    const char* text;
    const char* messagePart;
};

TEST(SimulationSettings, RejectsBadValuesWithAMessageAndKeepsTheSettings)
{
    // NaN is worth its own case: it compares false with both 0 and 1, so a test for values below 0
    // or above 1 alone would let it through. The last case has a valid first item, whose latency
    // must not stick once fill=2 is refused.
    const std::vector<InvalidCase> cases = {
        {"", "needs a value"},
        {"   ", "needs a value"},
        {"onn", "'onn'"},
        {"fill=2", "from 0 to 1"},
        {"fill=abc", "fill"},
        {"fill=0.5x", "fill"},
        {"fill=nan", "fill"},
        {"fill=", "fill"},
        {"fill=0.5:1", "fill"},
        {"latency=-1", "latency"},
        {"fill=0.5,,latency=1", "expected on, off, flaky"},
        {"fail-load=banana", "fail-load takes"},
        {"fail-load=none:on", "fail-load takes"},
        {"fail-open=banner", "fail-open takes"},
        {"player=close-after", "close-after"},
        {"player=fly", "player takes"},
        {"player=watch:3", "player takes"},
        {"video=0", "above 0"},
        {"seed=1.5", "whole number"},
        {"never-answer=maybe", "on or off"},
        {"bogus=1", "unknown setting 'bogus'"},
        {"bogus=1", "fill, latency, fail-open-rate, video, seed, fail-load, fail-open, never-answer, player or reward"},
        {"latency=1,fill=2", "'fill=2'"},
    };
    for (const InvalidCase& c : cases) {
        SimulationSettings settings;
        // A value away from the default, so a failed parse that reset the settings would be
        // noticed as well.
        settings.m_fillRate = 0.7;
        const SimulationSettings before = settings;
        std::string error;
        EXPECT_FALSE(SimulationSettings::parse(c.text, settings, error)) << c.text;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(settings, before) << c.text;
    }
}

TEST(SimulationSettings, CommandsAreTheWordFormOfTheItems)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"fill", "1"}, "fill=1"},
        {{"fill", "0"}, "fill=0"},
        {{"latency", "0.5"}, "latency=0.5"},
        {{"fail-load", "interstitial"}, "fail-load=interstitial"},
        {{"fail-open", "rewarded"}, "fail-open=rewarded"},
        {{"never-answer", "on"}, "never-answer=on"},
        {{"player", "close-after", "3"}, "player=close-after:3"},
        {{"player", "watch"}, "player=watch"},
        {{"player", "skip"}, "player=skip"},
        {{"flaky"}, "flaky"},
    };
    for (const auto& [words, item] : cases) {
        // Start away from the defaults so that a command which changes nothing is caught.
        SimulationSettings start = parsed("fill=0.3,latency=2,player=manual,player=close-after:1,fail-load=banner");
        SimulationSettings byCommand = start;
        std::string error;
        EXPECT_TRUE(byCommand.applyCommand(words, error)) << item << ": " << error;
        EXPECT_NE(byCommand, start) << item;

        // The item goes at the end of the same starting text, so it acts on the state that the
        // command acted on. For example, close-after:3 replaces the earlier close-after:1, just as
        // the three words do.
        SimulationSettings parsedItem = parsed("fill=0.3,latency=2,player=manual,player=close-after:1,fail-load=banner," + item);
        EXPECT_EQ(byCommand, parsedItem) << item;
    }
}

TEST(SimulationSettings, BadCommandsNameThemselvesAndChangeNothing)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fill"},
        {"fill", "1", "2"},
        {"player", "close-after", "soon"},
        {"never-answer", "maybe"},
        {"fail-load", "interstitial", "sometimes"},
    };
    for (const std::vector<std::string>& words : cases) {
        SimulationSettings settings;
        std::string error;
        EXPECT_FALSE(settings.applyCommand(words, error));
        EXPECT_FALSE(error.empty());
        // An empty command must fail with a message too, but it has no first word to look for, and
        // words[0] would be out of range.
        if (!words.empty()) {
            // The closing quote is left out of the search, so a message may quote the first word
            // alone or the whole command.
            EXPECT_NE(error.find("'" + words[0]), std::string::npos) << error;
        }
        EXPECT_EQ(settings, SimulationSettings());
    }
}

} // namespace
