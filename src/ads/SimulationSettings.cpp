/*
 * Turns text into simulation settings and answers which kinds of advertisement are set to fail.
 * parse() reads a whole --ads value and applyCommand() one command already split into words; both
 * reduce their input to a key with a list of values and pass it to applyItem(), which checks and
 * stores it. Both work on a separate object and copy it over at the end, so refused text changes
 * no settings and leaves a message in error.
 */
#include "ads/SimulationSettings.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace ads {

namespace {

// Text made up of blanks alone gives an empty string.
std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Gives at least one part, and keeps empty ones: "a,,b" gives three parts with an empty one in the
// middle, and empty text gives a single empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        // After the last separator end is npos, so the count is far too large and substr() cuts it
        // to the rest of the text.
        parts.push_back(trimmed(text.substr(start, end - start)));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The classic locale, so that "0.5" means a half whatever locale the host has set.
bool parseNumber(const std::string& text, double& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double parsed = 0.0;
    stream >> parsed;
    // The whole text must be the number: "5 " passes, while "5x" is refused because the x is left
    // over. value is written only on success.
    if (!stream || !(stream >> std::ws).eof() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseSwitch(const std::string& text, bool& value)
{
    if (text == "on") {
        value = true;
        return true;
    }
    if (text == "off") {
        value = false;
        return true;
    }
    return false;
}

bool oneNumber(const std::string& key, const std::vector<std::string>& values, double low,
               double high, double& target, std::string& error)
{
    double value = 0.0;
    // The count is checked first, so that values[0] exists when it is read. Both limits are
    // themselves allowed.
    if (values.size() != 1 || !parseNumber(values[0], value) || value < low || value > high) {
        std::ostringstream message;
        message.imbue(std::locale::classic());
        message << key << " takes one number from " << low;
        // A limit of infinity means there is no upper end, so the message says "up" instead of
        // naming one.
        if (std::isfinite(high)) {
            message << " to " << high;
        } else {
            message << " up";
        }
        error = message.str();
        return false;
    }
    target = value;
    return true;
}

} // namespace

SimulationSettings SimulationSettings::alwaysFilled()
{
    return SimulationSettings();
}

SimulationSettings SimulationSettings::offline()
{
    // Requests are still answered after the latency, but with a fill rate of 0 no load succeeds.
    SimulationSettings settings;
    settings.m_fillRate = 0.0;
    return settings;
}

SimulationSettings SimulationSettings::flaky()
{
    SimulationSettings settings;
    settings.m_fillRate = 0.5;
    settings.m_latencySeconds = 1.0;
    settings.m_openFailureRate = 0.2;
    return settings;
}

bool SimulationSettings::parse(const std::string& text, SimulationSettings& settings,
                               std::string& error)
{
    if (trimmed(text).empty()) {
        error = "--ads needs a value: on, off, flaky or key=value items separated by commas";
        return false;
    }
    // Starts from the defaults, not from what settings held. Items apply from left to right and a
    // preset replaces everything before it: "flaky,seed=5" keeps both, while "seed=5,flaky" loses
    // the seed.
    SimulationSettings result;
    for (const std::string& item : split(text, ',')) {
        std::size_t equals = item.find('=');
        // Without an equals sign the position is npos, so the key is the whole item and the values
        // stay empty, which is how applyItem() recognises a preset.
        std::string key = trimmed(item.substr(0, equals));
        std::vector<std::string> values;
        if (equals != std::string::npos) {
            // "reward=coins:10" gives the values "coins" and "10". "fill=" gives one empty value,
            // which is then refused as a number.
            values = split(item.substr(equals + 1), ':');
        }
        std::string detail;
        if (!result.applyItem(key, values, detail)) {
            error = "bad --ads item '" + item + "': " + detail;
            return false;
        }
    }
    settings = result;
    return true;
}

bool SimulationSettings::applyCommand(const std::vector<std::string>& words, std::string& error)
{
    if (words.empty()) {
        error = "empty ads command";
        return false;
    }
    std::string text;
    // The joined words serve only the error message; the settings are read from the separate
    // words.
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    // Starts from the current settings, unlike parse(), so a command changes its own setting and
    // keeps the rest, unless it is a preset.
    SimulationSettings result = *this;
    std::string detail;
    if (!result.applyItem(words[0], std::vector<std::string>(words.begin() + 1, words.end()), detail)) {
        error = "bad ads command '" + text + "': " + detail;
        return false;
    }
    *this = result;
    return true;
}

bool SimulationSettings::failsToLoad(AdKind kind) const
{
    switch (kind) {
    case AdKind::Banner:
        return m_failLoadBanner;
    case AdKind::Interstitial:
        return m_failLoadInterstitial;
    case AdKind::Rewarded:
        return m_failLoadRewarded;
    }
    return false;
}

bool SimulationSettings::failsToOpen(AdKind kind) const
{
    switch (kind) {
    case AdKind::Banner:
        // The open-failure switches cover the full-screen kinds; a banner has none.
        return false;
    case AdKind::Interstitial:
        return m_failOpenInterstitial;
    case AdKind::Rewarded:
        return m_failOpenRewarded;
    }
    return false;
}

bool SimulationSettings::applyItem(const std::string& key, const std::vector<std::string>& values,
                                   std::string& error)
{
    const double unbounded = HUGE_VAL;
    // A preset replaces the whole object, so the seed, the player and the failure switches go back
    // to that preset's values too.
    if (values.empty() && (key == "on" || key == "off" || key == "flaky")) {
        *this = key == "on" ? alwaysFilled() : key == "off" ? offline() : flaky();
        return true;
    }
    if (values.empty()) {
        error = "expected on, off, flaky or key=value";
        return false;
    }
    if (key == "fill") {
        return oneNumber(key, values, 0.0, 1.0, m_fillRate, error);
    }
    if (key == "latency") {
        return oneNumber(key, values, 0.0, unbounded, m_latencySeconds, error);
    }
    if (key == "fail-open-rate") {
        return oneNumber(key, values, 0.0, 1.0, m_openFailureRate, error);
    }
    if (key == "video") {
        double seconds = 0.0;
        // oneNumber() accepts its lower limit, so 0 has to be refused separately. The message set
        // here replaces its own, which would allow 0.
        if (!oneNumber(key, values, 0.0, unbounded, seconds, error) || seconds <= 0.0) {
            error = "video takes a length in seconds above 0";
            return false;
        }
        m_videoSeconds = seconds;
        return true;
    }
    if (key == "seed") {
        double seed = 0.0;
        // A double holds each whole number up to 4294967295 exactly, so no seed is rounded and the
        // cast below fits; 1.5 is refused because it differs from its floor.
        if (!oneNumber(key, values, 0.0, 4294967295.0, seed, error) || seed != std::floor(seed)) {
            error = "seed takes a whole number from 0 to 4294967295";
            return false;
        }
        m_seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    if (key == "fail-load" || key == "fail-open") {
        return setFailure(key == "fail-load", values, error);
    }
    if (key == "never-answer") {
        // parseSwitch() writes its target only for "on" or "off", so a wrong word leaves the
        // switch as it was.
        if (values.size() != 1 || !parseSwitch(values[0], m_neverAnswer)) {
            error = "never-answer takes on or off";
            return false;
        }
        return true;
    }
    if (key == "player") {
        const std::string& mode = values[0];
        if (values.size() == 1 && mode == "watch") {
            m_player = Player::Watch;
            return true;
        }
        if (values.size() == 1 && mode == "skip") {
            m_player = Player::Skip;
            return true;
        }
        if (values.size() == 1 && mode == "manual") {
            m_player = Player::Manual;
            return true;
        }
        // Sets the time and leaves the player's mode alone. The seconds are the value after the
        // word: "player=close-after:3" in --ads, "player close-after 3" as a command.
        if (mode == "close-after") {
            std::vector<std::string> seconds(values.begin() + 1, values.end());
            if (!oneNumber(mode, seconds, 0.0, unbounded, m_closeAfterSeconds, error)) {
                error = "player close-after takes a number of seconds from 0 up";
                return false;
            }
            return true;
        }
        error = "player takes watch, skip, manual or close-after SECONDS";
        return false;
    }
    if (key == "reward") {
        double amount = 0.0;
        // The amount may have either sign, but must be whole and at most 1e9 in size, which keeps
        // the cast to int within a 32-bit range.
        if (values.size() != 2 || values[0].empty() || !parseNumber(values[1], amount)
            || amount != std::floor(amount) || std::fabs(amount) > 1e9) {
            error = "reward takes a type and a whole amount";
            return false;
        }
        m_rewardType = values[0];
        m_rewardAmount = static_cast<int>(amount);
        return true;
    }
    error = "unknown setting '" + key + "' (fill, latency, fail-open-rate, video, seed, fail-load, fail-open, "
            "never-answer, player or reward)";
    return false;
}

// Needs at least one value, which applyItem() has made sure of.
bool SimulationSettings::setFailure(bool loading, const std::vector<std::string>& values,
                                    std::string& error)
{
    const char* usage = loading
        ? "fail-load takes banner, interstitial, rewarded, all or none, then optionally on or off"
        : "fail-open takes interstitial, rewarded, all or none, then optionally on or off";
    const std::string& kind = values[0];
    bool on = kind != "none";
    // A kind alone means on and "none" means off. A second word overrides that, so "all off" does
    // the same as "none", but "none" itself takes no second word.
    if (values.size() > 2 || (values.size() == 2 && (kind == "none" || !parseSwitch(values[1], on)))) {
        error = usage;
        return false;
    }
    bool all = kind == "all" || kind == "none";
    // Opening has no banner switch, so "fail-open banner" selects nothing and ends in the usage
    // message, as an unknown kind does.
    bool banner = loading && (all || kind == "banner");
    bool interstitial = all || kind == "interstitial";
    bool rewarded = all || kind == "rewarded";
    if (!banner && !interstitial && !rewarded) {
        error = usage;
        return false;
    }
    bool& bannerFlag = m_failLoadBanner;
    bool& interstitialFlag = loading ? m_failLoadInterstitial : m_failOpenInterstitial;
    bool& rewardedFlag = loading ? m_failLoadRewarded : m_failOpenRewarded;
    // Kinds that were not named keep their switches, so commands add up: "fail-load banner"
    // followed by "fail-load rewarded" leaves both failing.
    if (banner) {
        bannerFlag = on;
    }
    if (interstitial) {
        interstitialFlag = on;
    }
    if (rewarded) {
        rewardedFlag = on;
    }
    return true;
}

} // namespace ads
