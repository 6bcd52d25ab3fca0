/*
 * Gives scenario scripts named access to the advertising controller, the simulated ad network and
 * the wall clock. Keys read or write the controller's counters and times and report what the
 * network shows, named operations call the controller's methods, and the "ads" and "clock"
 * commands act through the scenario host. The counter keys are tied to the controller present at
 * registration, so it must exist by then, while the other keys and the operations look up the
 * controller or network each time they run. Commands and operations answer with an empty string on
 * success and with a message for the script otherwise.
 */
#include "sim/AdScripting.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "ads/SimulatedAdNetwork.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameScene.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"
#include "sim/ScenarioHost.h"
#include "sim/ScenarioRunner.h"

namespace {

using Kind = KeyRegistry::Kind;

// Dereferences without a check, so a controller must exist whenever a key or operation runs, not
// only at registration.
AdControllerBase& controller() { return *AdControllerBase::instance(); }

// The wall clock a script may set: from 1970 to the last second of the year 9999, so that
// every sum the game makes with it (an hour ahead, the time away) stays far from overflow.
constexpr int64_t LATEST_UNIX_TIME = 253402300799;

// Whether the network shows a banner of this unit; destroyed banners are gone from its list.
bool bannerVisible(const std::string& unitId) {
    // Without a network nothing can be on the screen, so the key reads 0 instead of failing.
    const ads::SimulatedAdNetwork* network = GameScene::simulatedAdNetwork();
    if (network == nullptr) return false;
    for (const ads::BannerState& banner : network->banners()) {
        if (banner.m_unitId == unitId && banner.m_visible) return true;
    }
    return false;
}

double flag(bool value) { return value ? 1.0 : 0.0; }

void registerCounters(KeyRegistry& keys) {
    // The three counter keys receive addresses of fields inside this very instance, unlike the
    // getters below, which fetch the controller anew on each read.
    AdControllerBase& ads = controller();
    keys.addFloat("AdControllerBase.m_TimeCountForBannerAd1Show", &ads.m_TimeCountForBannerAd1Show);
    keys.addFloat("AdControllerBase.m_TimeCountForInterstitialShow", &ads.m_TimeCountForInterstitialShow);
    keys.addFloat("AdControllerBase.m_TimeCountForCheckReload", &ads.m_TimeCountForCheckReload);
    // Seconds since the epoch go through the registry's doubles exactly up to 2^53.
    KeyRegistry::Key adFree;
    adFree.name = "AdControllerBase.m_OneHourAdFreeRewardReceivedTime";
    adFree.kind = Kind::INT;
    adFree.get = [](int) { return static_cast<double>(controller().m_OneHourAdFreeRewardReceivedTime); };
    // The cast drops any fraction, so writing 10.9 stores 10.
    adFree.set = [](int, double v) { controller().m_OneHourAdFreeRewardReceivedTime = static_cast<int64_t>(v); };
    adFree.min = 0;
    adFree.max = static_cast<double>(LATEST_UNIX_TIME);
    keys.add(std::move(adFree));
    KeyRegistry::Key playStop;
    playStop.name = "AdControllerBase.m_PlayStopTime";
    playStop.kind = Kind::DOUBLE;
    // This key gets no setter. Seconds and microseconds are joined into one number: 12 s and
    // 500000 micros read as 12.5.
    playStop.get = [](int) {
        const engine::WallTime& t = controller().m_PlayStopTime;
        return static_cast<double>(t.seconds) + t.micros / 1e6;
    };
    keys.add(std::move(playStop));
}

void registerScreen(KeyRegistry& keys) {
    keys.addReadOnly("ads.banner1.visible", Kind::INT,
                     [] { return flag(bannerVisible(controller().m_AdUnitId_Banner1())); });
    keys.addReadOnly("ads.banner2.visible", Kind::INT,
                     [] { return flag(bannerVisible(controller().m_AdUnitId_Banner2())); });
    keys.addReadOnly("ads.interstitial.ready", Kind::INT, [] {
        const AdControllerBase& ads = controller();
        // The pointer is tested first because the controller may hold no interstitial, which then
        // counts as not ready.
        return flag(ads.m_Interstitial && ads.m_Interstitial->canShowAd());
    });
    keys.addReadOnly("ads.rewarded1.ready", Kind::INT, [] { return flag(controller().isRewardAd1Ready()); });
    keys.addReadOnly("ads.initialised", Kind::INT, [] {
        const ads::SimulatedAdNetwork* network = GameScene::simulatedAdNetwork();
        return flag(network != nullptr && network->isInitialised());
    });
    KeyRegistry::Key fullScreen;
    fullScreen.name = "ads.fullscreen";
    fullScreen.kind = Kind::ENUM;
    fullScreen.enumNames = {"NONE", "INTERSTITIAL", "REWARDED"};
    fullScreen.get = [](int) {
        const ads::SimulatedAdNetwork* network = GameScene::simulatedAdNetwork();
        // A missing network and a network with no full-screen ad both end up as an empty state,
        // which reads as NONE.
        const std::optional<ads::FullScreenState> state = network ? network->fullScreen() : std::nullopt;
        if (!state) return 0.0;
        // The numbers are positions in enumNames, so the two must be changed together. Every kind
        // other than Rewarded reads as 1, INTERSTITIAL.
        return state->m_kind == ads::AdKind::Rewarded ? 2.0 : 1.0;
    };
    keys.add(std::move(fullScreen));
}

void registerOperations(OperationRegistry& ops) {
    struct Named {
        const char* name;
        void (AdControllerBase::*operation)();
    };
    // What the panels and the game controller call, for scripts that stand in for them.
    const Named operations[] = {
        {"showBannerAd1", &AdControllerBase::showBannerAd1},
        {"hideBannerAd1", &AdControllerBase::hideBannerAd1},
        {"showBannerAd2", &AdControllerBase::showBannerAd2},
        {"hideBannerAd2", &AdControllerBase::hideBannerAd2},
        {"requestAd1", &AdControllerBase::requestAd1},
        {"requestAd2", &AdControllerBase::requestAd2},
        {"loadInterstitialAd", &AdControllerBase::loadInterstitialAd},
        {"showInterstitial", &AdControllerBase::showInterstitial},
        {"loadRewardedAd1", &AdControllerBase::loadRewardedAd1},
        {"showRewardedAd1", &AdControllerBase::showRewardedAd1},
        {"logAll", &AdControllerBase::logAll},
    };
    for (const Named& named : operations) {
        // The member pointer is copied into the lambda because the operations table is local and
        // gone once this function returns.
        ops.add("AdControllerBase", named.name, [operation = named.operation](const std::vector<std::string>& args) {
            if (!args.empty()) return std::string("takes no arguments");
            (controller().*operation)();
            return std::string();
        });
    }
}

// Seconds with up to six decimals: "180", "180.25", "-0.5".
bool parseSeconds(const std::string& text, engine::WallTime& out) {
    // With no point in the text, find gives npos and substr takes the whole of it as seconds.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look out of range.
    errno = 0;
    const long long seconds = std::strtoll(whole.c_str(), &end, 10);
    // Digits are required before the point: ".5" leaves an empty whole part and "-.5" leaves just
    // "-", and both are refused. For "12a" the end pointer stops at the "a".
    if (whole.empty() || whole == "-" || *end != '\0' || errno == ERANGE) return false;
    int64_t micros = 0;
    if (point != std::string::npos) {
        const std::string fraction = text.substr(point + 1);
        // One to six digits and nothing else, so "5." and "1.-5" fail here, and the conversion
        // below cannot throw.
        if (fraction.empty() || fraction.size() > 6 || fraction.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        // Padding on the right turns the digits into millionths: "25" becomes "250000", a quarter
        // of a second.
        micros = std::stoll(fraction + std::string(6 - fraction.size(), '0'));
    }
    // The sign comes from the text because "-0" parses to plain 0. So "-0.5" gives 0 seconds and
    // -500000 micros, and "-1.25" gives -1 and -250000.
    out = engine::WallTime::of(seconds, text[0] == '-' ? -micros : micros);
    return true;
}

std::string adsCommand(ScenarioHost& host, const std::vector<std::string>& w) {
    if (w.size() < 2) return "usage: ads SETTING VALUE... | ads close";
    // Drops the command's own name, so the network or the stored settings see only the words after
    // "ads".
    const std::vector<std::string> words(w.begin() + 1, w.end());
    ads::SimulatedAdNetwork* network = host.adNetwork();
    if (words[0] == "close") {
        // Unlike a setting, closing cannot wait for the start, as there is no ad to close without
        // a network.
        if (network == nullptr || words.size() != 1) return "usage: ads close, once the game is started";
        return network->closeFullScreen() ? "" : "ads close: no full-screen advertisement is on the screen";
    }
    std::string error;
    // Before the start the settings wait for the network the game is built with.
    const bool applied = network != nullptr ? network->command(words, error) : host.adSettings().applyCommand(words, error);
    return applied ? "" : "ads: " + error;
}

std::string clockCommand(ScenarioHost& host, const std::vector<std::string>& w) {
    engine::WallTime time;
    // The word count is tested first, since the later tests index w[1] and w[2].
    if (w.size() != 3 || (w[1] != "set" && w[1] != "advance") || !parseSeconds(w[2], time)) {
        return "usage: clock set UNIX_SECONDS | clock advance SECONDS (up to six decimals)";
    }
    // "advance" takes a signed amount: from 100, "advance 50" gives 150 and "advance -0.5" gives
    // 99.5.
    const engine::WallTime next = w[1] == "set" ? time : host.wallTime().plus(time);
    // The result is tested rather than the argument, and before the clock is set, so a refused
    // command leaves the time as it was.
    if (next.seconds < 0 || next.seconds > LATEST_UNIX_TIME) {
        return "clock: " + w[2] + " takes the clock outside 0 to " + std::to_string(LATEST_UNIX_TIME) +
               " (the year 9999)";
    }
    host.setWallTime(next);
    return "";
}

}  // namespace

void registerAdScripting(KeyRegistry& keys, OperationRegistry& operations) {
    // With no controller, none of the keys or operations is registered, clock.unixTime included.
    if (AdControllerBase::instance() == nullptr) return;
    registerCounters(keys);
    registerScreen(keys);
    registerOperations(operations);
    // Reads the time through the controller's own now(), so a script sees the same clock value as
    // code that calls it.
    keys.addReadOnly("clock.unixTime", Kind::INT, [] { return static_cast<double>(AdControllerBase::now()); });
}

void registerAdCommands(ScenarioRunner& runner, ScenarioHost& host) {
    // Both commands hold the host by reference, so it must outlive the runner's use of them. The
    // host is asked for its network on each call, which lets one registration serve before and
    // after the start.
    runner.addCommand("ads", [&host](const std::vector<std::string>& words) { return adsCommand(host, words); });
    runner.addCommand("clock", [&host](const std::vector<std::string>& words) { return clockCommand(host, words); });
}
