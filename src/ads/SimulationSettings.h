#pragma once

#include "ads/AdKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ads {

// How the simulated ad network behaves. The defaults are the "on" preset: every request filled
// after 0.3 s, nothing fails, and the scripted player watches every video to its end.
//
// Text forms, for the command line (--ads VALUE) and for scenario scripts:
//   on | off | flaky               a preset
//   ITEM,ITEM,...                  presets and key=value items applied left to right on "on",
//                                  for example  fill=0.5,latency=1,fail-load=interstitial
//   words: KEY VALUE...            one scenario command, for example  player close-after 3;
//                                  the same as KEY=VALUE:... in the comma form
// The keys are listed in docs/ads.md. Parsing never throws: a failure returns false with a
// message naming the item, and leaves the settings as they were.
class SimulationSettings {
public:
    // What the scripted player does with a full-screen advertisement.
    enum class Player {
        Watch,  // closes an interstitial after m_closeAfterSeconds, watches a video to its end
        Skip,   // closes an interstitial or a video after m_closeAfterSeconds
        Manual, // closes nothing; the host calls SimulatedAdNetwork::closeFullScreen()
    };

    static SimulationSettings alwaysFilled();
    // Initialisation completes, so the game's start-up runs; every load then fails with no fill.
    static SimulationSettings offline();
    // Half the requests filled after 1 s, and one showing in five fails to open.
    static SimulationSettings flaky();

    // Parses a --ads value into settings; see the class comment.
    static bool parse(const std::string& text, SimulationSettings& settings, std::string& error);

    // Applies one scenario command given as words, such as {"fail-open", "rewarded"}.
    bool applyCommand(const std::vector<std::string>& words, std::string& error);

    bool operator==(const SimulationSettings& other) const = default;

    bool failsToLoad(AdKind kind) const;
    bool failsToOpen(AdKind kind) const;

    // Chance, 0 to 1, that a load with no forced failure gets an advertisement.
    double m_fillRate = 1.0;
    // Seconds from a request to its answer; initialisation takes the same time.
    double m_latencySeconds = 0.3;
    // Seed of the network's own random source, used for the fill and the open failures.
    std::uint32_t m_seed = 1;

    bool m_failLoadBanner = false;
    bool m_failLoadInterstitial = false;
    bool m_failLoadRewarded = false;
    bool m_failOpenInterstitial = false;
    bool m_failOpenRewarded = false;
    // Chance, 0 to 1, that a full-screen advertisement fails to open when nothing forces it.
    double m_openFailureRate = 0.0;

    // Initialisation and loads requested while this is on are never answered.
    bool m_neverAnswer = false;

    Player m_player = Player::Watch;
    double m_closeAfterSeconds = 3.0;
    double m_videoSeconds = 5.0;

    std::string m_rewardType = "reward";
    int m_rewardAmount = 1;

private:
    bool applyItem(const std::string& key, const std::vector<std::string>& values, std::string& error);
    bool setFailure(bool loading, const std::vector<std::string>& values, std::string& error);
};

} // namespace ads
