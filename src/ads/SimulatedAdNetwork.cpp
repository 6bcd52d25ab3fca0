/*
 * Runs an advertising backend on a clock that the host moves, with no real network behind it.
 * Loads and initialisation become pending requests stamped with a due time; advance() or setTime()
 * moves the clock, turns the due ones into queued notifications and then lets the scripted player
 * act on the advertisement on the screen. Handlers run later, when deliverNotifications() empties
 * the queue, so a host has to do both: move time and deliver. Ads handed out hold an id, and their
 * state lives in the two maps here; a queued notification looks its record up when it runs and
 * does nothing if the record has gone.
 */
#include "ads/SimulatedAdNetwork.h"

#include "ads/SimulatedBannerView.h"
#include "ads/SimulatedInterstitialAd.h"
#include "ads/SimulatedRewardedAd.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ads {

namespace {

// Adaptive banners on phones come out between these heights; 15 % of the width lands inside
// them for every phone width.
const double ADAPTIVE_HEIGHT_SHARE = 0.15;
const int ADAPTIVE_MIN_HEIGHT_DP = 50;
const int ADAPTIVE_MAX_HEIGHT_DP = 90;

} // namespace

// The generator is seeded from the settings here, so the first draw already depends on the seed.
SimulatedAdNetwork::SimulatedAdNetwork(const SimulationSettings& settings)
    : m_settings(settings), m_random(settings.m_seed)
{
}

// Initialisation waits out the latency like a load does. isInitialised() turns true when the
// notification is delivered, not when this returns.
void SimulatedAdNetwork::initialise(InitialisationHandler onComplete)
{
    PendingRequest pending;
    pending.m_initialisation = true;
    pending.m_onInitialised = std::move(onComplete);
    request(std::move(pending));
}

void SimulatedAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration)
{
    m_requestConfiguration = configuration;
}

AdSize SimulatedAdNetwork::portraitAnchoredAdaptiveSize(int screenWidthDp) const
{
    // A negative width counts as 0, which still gives the minimum height.
    int width = std::max(screenWidthDp, 0);
    // A width of 400 gives 60, which is kept; 800 gives 120, cut to 90; 200 gives 30, raised to
    // 50.
    int height = static_cast<int>(std::lround(width * ADAPTIVE_HEIGHT_SHARE));
    return AdSize(width, std::clamp(height, ADAPTIVE_MIN_HEIGHT_DP, ADAPTIVE_MAX_HEIGHT_DP));
}

std::unique_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string& unitId,
                                                             const AdSize& size, AdPosition position)
{
    // Banners and full-screen ads share this counter and ids are not handed out again, so a late
    // notification for a destroyed ad can't reach a newer one.
    int id = m_nextId++;
    // A new banner is visible but not loaded, and has no handlers yet. The handle receives m_alive
    // as a weak pointer, so holding a banner doesn't make the network look alive.
    m_banners.emplace(id, BannerRecord{unitId, size, position, true, false, nullptr, nullptr});
    return std::make_unique<SimulatedBannerView>(*this, m_alive, id);
}

// Just the unit id and the handler are kept. The ad gets its id and record when a successful
// answer is delivered, so until then there is nothing to show or destroy.
void SimulatedAdNetwork::loadInterstitial(const std::string& unitId, const AdRequest&,
                                          InterstitialLoadHandler onComplete)
{
    PendingRequest pending;
    pending.m_kind = AdKind::Interstitial;
    pending.m_unitId = unitId;
    pending.m_onInterstitial = std::move(onComplete);
    request(std::move(pending));
}

void SimulatedAdNetwork::loadRewarded(const std::string& unitId, const AdRequest&,
                                      RewardedLoadHandler onComplete)
{
    PendingRequest pending;
    pending.m_kind = AdKind::Rewarded;
    pending.m_unitId = unitId;
    pending.m_onRewarded = std::move(onComplete);
    request(std::move(pending));
}

void SimulatedAdNetwork::deliverNotifications()
{
    m_notifications.deliver();
}

void SimulatedAdNetwork::advance(double seconds)
{
    // A step of zero or less leaves the clock alone, but update() still runs: advance(0) answers a
    // request made with a latency of 0.
    if (seconds > 0.0) {
        m_time += seconds;
    }
    update();
}

void SimulatedAdNetwork::setTime(double realTimeSinceStartup)
{
    // Set rather than added, so that many small frames don't drift from the host's clock.
    if (realTimeSinceStartup > m_time) {
        m_time = realTimeSinceStartup;
    }
    update();
}

double SimulatedAdNetwork::time() const
{
    return m_time;
}

const SimulationSettings& SimulatedAdNetwork::settings() const
{
    return m_settings;
}

void SimulatedAdNetwork::setSettings(const SimulationSettings& settings)
{
    m_settings = settings;
    // Restarts the draws even if the seed is the same as before, unlike command().
    m_random.seed(settings.m_seed);
}

bool SimulatedAdNetwork::command(const std::vector<std::string>& words, std::string& error)
{
    // Changed on a copy, so that a refused command leaves the settings alone and the old seed can
    // be compared with the new one.
    SimulationSettings changed = m_settings;
    if (!changed.applyCommand(words, error)) {
        return false;
    }
    // Repeating the current seed doesn't restart the draws. A command that changes the seed as
    // part of a preset does.
    if (changed.m_seed != m_settings.m_seed) {
        m_random.seed(changed.m_seed);
    }
    m_settings = changed;
    return true;
}

NotificationQueue& SimulatedAdNetwork::notifications()
{
    return m_notifications;
}

void SimulatedAdNetwork::setScreen(int widthPixels, int heightPixels, double density)
{
    m_screenWidth = widthPixels;
    m_screenHeight = heightPixels;
    m_density = density;
    // Any earlier safe area is dropped, so setSafeArea() has to be called after setScreen(), not
    // before.
    setSafeArea(0, 0, widthPixels, heightPixels);
}

void SimulatedAdNetwork::setSafeArea(int x, int y, int widthPixels, int heightPixels)
{
    // The corner is clamped first, because the size may take up only what is left beyond it: on a
    // screen 1080 wide, x = 100 with a width of 1080 leaves 980.
    m_safeX = std::clamp(x, 0, m_screenWidth);
    m_safeY = std::clamp(y, 0, m_screenHeight);
    m_safeWidth = std::clamp(widthPixels, 0, m_screenWidth - m_safeX);
    m_safeHeight = std::clamp(heightPixels, 0, m_screenHeight - m_safeY);
}

bool SimulatedAdNetwork::isInitialised() const
{
    return m_initialised;
}

const RequestConfiguration& SimulatedAdNetwork::requestConfiguration() const
{
    return m_requestConfiguration;
}

int SimulatedAdNetwork::pendingRequests() const
{
    return static_cast<int>(m_pending.size());
}

std::vector<BannerState> SimulatedAdNetwork::banners() const
{
    std::vector<BannerState> states;
    fillBanners(states);
    return states;
}

void SimulatedAdNetwork::fillBanners(std::vector<BannerState>& states) const
{
    states.resize(m_banners.size());
    auto state = states.begin();
    // The map is ordered by id, so the states come out in the order the banners were created.
    for (const auto& [id, record] : m_banners) {
        state->m_id = id;
        // Filled every frame: the same id is compared, not copied again.
        if (state->m_unitId != record.m_unitId) state->m_unitId.assign(record.m_unitId);
        state->m_size = record.m_size;
        state->m_position = record.m_position;
        state->m_visible = record.m_visible;
        state->m_loaded = record.m_loaded;
        // Converts dp to pixels: 320 by 50 dp at density 3 is 960 by 150 pixels. In a safe area of
        // 1080 by 1920 at the origin, that puts x at (1080 - 960) / 2 = 60 and a bottom banner's y
        // at 1920 - 150 = 1770.
        state->m_width = static_cast<int>(std::lround(record.m_size.widthDp() * m_density));
        state->m_height = static_cast<int>(std::lround(record.m_size.heightDp() * m_density));
        state->m_x = m_safeX + (m_safeWidth - state->m_width) / 2;
        switch (record.m_position) {
        case AdPosition::Top:
            state->m_y = m_safeY;
            break;
        case AdPosition::Centre:
            state->m_y = m_safeY + (m_safeHeight - state->m_height) / 2;
            break;
        case AdPosition::Bottom:
            state->m_y = m_safeY + m_safeHeight - state->m_height;
            break;
        }
        ++state;
    }
}

std::optional<FullScreenState> SimulatedAdNetwork::fullScreen() const
{
    if (!m_showing) {
        return std::nullopt;
    }
    FullScreenState state;
    state.m_kind = m_showing->m_kind;
    state.m_unitId = m_showing->m_unitId;
    state.m_elapsedSeconds = m_time - m_showing->m_startTime;
    state.m_rewardEarned = m_showing->m_rewardEarned;
    // The settings may shorten the video while it plays, before the next update() grants the
    // reward; the difference would then be negative, so it is held at 0.
    if (m_showing->m_kind == AdKind::Rewarded && !m_showing->m_rewardEarned) {
        state.m_videoRemainingSeconds =
            std::max(0.0, m_settings.m_videoSeconds - state.m_elapsedSeconds);
    }
    // The close time counts from the start of the showing: closing at 30 with 12 seconds elapsed
    // leaves 18.
    if (std::optional<double> closeTime = playerCloseTime(m_showing->m_kind)) {
        state.m_closesInSeconds = std::max(0.0, *closeTime - state.m_elapsedSeconds);
    }
    return state;
}

bool SimulatedAdNetwork::closeFullScreen()
{
    if (!m_showing) {
        return false;
    }
    // Nothing is granted here, but a reward that an earlier update() queued is still delivered,
    // ahead of the closed notification.
    endShowing();
    return true;
}

// Null once the banner is destroyed. The pointer survives other banners coming and going, since
// std::map doesn't move its elements, but not the removal of this one.
SimulatedAdNetwork::BannerRecord* SimulatedAdNetwork::findBanner(int id)
{
    auto found = m_banners.find(id);
    return found == m_banners.end() ? nullptr : &found->second;
}

SimulatedAdNetwork::FullScreenRecord* SimulatedAdNetwork::findFullScreen(int id)
{
    auto found = m_fullScreenAds.find(id);
    return found == m_fullScreenAds.end() ? nullptr : &found->second;
}

const SimulatedAdNetwork::FullScreenRecord* SimulatedAdNetwork::findFullScreen(int id) const
{
    auto found = m_fullScreenAds.find(id);
    return found == m_fullScreenAds.end() ? nullptr : &found->second;
}

void SimulatedAdNetwork::loadBanner(int id)
{
    const BannerRecord* record = findBanner(id);
    if (!record) {
        return;
    }
    PendingRequest pending;
    pending.m_kind = AdKind::Banner;
    pending.m_unitId = record->m_unitId;
    pending.m_bannerId = id;
    request(std::move(pending));
}

void SimulatedAdNetwork::destroyBanner(int id)
{
    // A load still under way is not cancelled. It is answered as usual, taking its random draw,
    // and its notification then finds no record.
    m_banners.erase(id);
}

bool SimulatedAdNetwork::canShow(int id) const
{
    const FullScreenRecord* record = findFullScreen(id);
    return record && !record->m_spent;
}

// Each outcome, good or bad, is reported through the queue, so no handler runs inside this call.
// An id without a record is ignored silently.
void SimulatedAdNetwork::showFullScreen(int id, const std::string& unitId,
                                        RewardedAd::RewardHandler onReward)
{
    FullScreenRecord* record = findFullScreen(id);
    if (!record) {
        return;
    }
    if (record->m_spent) {
        postFailedToOpen(id, AdError(AdError::Code::AlreadyUsed, "the advertisement was already shown"));
        return;
    }
    // Not spent: it never reached the screen, so it may be shown once the other one is gone.
    if (m_showing) {
        postFailedToOpen(id, AdError(AdError::Code::AnotherAdShowing,
                                     "another full-screen advertisement is on the screen"));
        return;
    }
    record->m_spent = true;
    // With a rate of 0 no number is drawn, so showing an ad leaves the random sequence of the load
    // outcomes as it was.
    bool failsByChance = m_settings.m_openFailureRate > 0.0 && draw() < m_settings.m_openFailureRate;
    if (m_settings.failsToOpen(record->m_kind) || failsByChance) {
        postFailedToOpen(id, AdError(AdError::Code::OpenFailed, "simulated failure to open"));
        return;
    }
    Showing showing;
    showing.m_adId = id;
    showing.m_kind = record->m_kind;
    showing.m_unitId = unitId;
    showing.m_startTime = m_time;
    showing.m_onReward = std::move(onReward);
    m_showing = std::move(showing);
    // The handler is read from the record at delivery, so one set after show() but before delivery
    // still counts.
    postFullScreenEvent(id, &FullScreenRecord::m_onOpened);
}

void SimulatedAdNetwork::destroyFullScreen(int id)
{
    // Taken off the screen without a closed notification: its owner no longer wants to hear of it.
    if (m_showing && m_showing->m_adId == id) {
        m_showing.reset();
    }
    // Notifications already queued for this id, a reward among them, will find no record and do
    // nothing.
    m_fullScreenAds.erase(id);
}

void SimulatedAdNetwork::request(PendingRequest pending)
{
    // The request is dropped together with its handler, so turning never-answer off later doesn't
    // bring it back.
    if (m_settings.m_neverAnswer) {
        return;
    }
    // The due time is fixed now: a request made at 10 with a latency of 1 is due at 11, even if
    // the latency changes meanwhile.
    pending.m_dueTime = m_time + m_settings.m_latencySeconds;
    m_pending.push_back(std::move(pending));
}

void SimulatedAdNetwork::update()
{
    // Called every frame: with nothing due it must cost nothing, not even an allocation.
    bool anyDue = false;
    for (const PendingRequest& pending : m_pending) {
        anyDue = anyDue || pending.m_dueTime <= m_time;
    }
    if (anyDue) {
        answerDueRequests();
    }
    // Runs after the answers, so in one update their notifications are queued ahead of the
    // player's reward and closing.
    runPlayer();
}

void SimulatedAdNetwork::answerDueRequests()
{
    std::vector<PendingRequest> due;
    std::vector<PendingRequest> waiting;
    for (PendingRequest& pending : m_pending) {
        (pending.m_dueTime <= m_time ? due : waiting).push_back(std::move(pending));
    }
    m_pending = std::move(waiting);
    // Latency may have changed between requests; answers go out in the order they fall due.
    std::stable_sort(due.begin(), due.end(), [](const PendingRequest& a, const PendingRequest& b) {
        return a.m_dueTime < b.m_dueTime;
    });
    // Requests due at the same moment keep the order they were made in. As an answer may take a
    // random draw, this order also decides which request gets which number.
    for (PendingRequest& pending : due) {
        answer(pending);
    }
}

// The outcome is settled here, when the request falls due; its effects and the handler wait for
// delivery.
void SimulatedAdNetwork::answer(PendingRequest& pending)
{
    if (pending.m_initialisation) {
        m_notifications.post([this, onComplete = std::move(pending.m_onInitialised)] {
            // Set before the handler runs, so that the handler already sees isInitialised() as
            // true.
            m_initialised = true;
            if (onComplete) {
                onComplete();
            }
        });
        return;
    }
    std::optional<AdError> error = loadOutcome(pending.m_kind, pending.m_unitId);
    switch (pending.m_kind) {
    case AdKind::Banner:
        m_notifications.post([this, id = pending.m_bannerId, error] {
            // Looked up at delivery, because the banner may have been destroyed since the request
            // or since the answer.
            BannerRecord* record = findBanner(id);
            if (!record) {
                return;
            }
            // Copied, because a handler may destroy the banner and with it the stored handler.
            if (error) {
                BannerView::FailedToLoadHandler handler = record->m_onFailedToLoad;
                if (handler) {
                    handler(*error);
                }
                // m_loaded is left as it was, so a failed reload doesn't unload a banner that had
                // loaded.
                return;
            }
            record->m_loaded = true;
            BannerView::LoadedHandler handler = record->m_onLoaded;
            if (handler) {
                handler();
            }
        });
        break;
    case AdKind::Interstitial:
        m_notifications.post([this, unitId = pending.m_unitId, error,
                              onComplete = std::move(pending.m_onInterstitial)] {
            // Without a handler nobody would receive the ad or destroy it, so no record is made
            // for it.
            if (!onComplete) {
                return;
            }
            if (error) {
                onComplete(nullptr, error);
                return;
            }
            // The record exists before the handler receives the ad, so canShow() already holds for
            // it inside the handler, which takes ownership.
            int id = addFullScreenAd(AdKind::Interstitial);
            onComplete(std::make_unique<SimulatedInterstitialAd>(*this, m_alive, id, unitId),
                       std::nullopt);
        });
        break;
    case AdKind::Rewarded:
        m_notifications.post([this, unitId = pending.m_unitId, error,
                              onComplete = std::move(pending.m_onRewarded)] {
            if (!onComplete) {
                return;
            }
            if (error) {
                onComplete(nullptr, error);
                return;
            }
            // As for an interstitial; the reward handler is not known yet and comes with
            // showFullScreen().
            int id = addFullScreenAd(AdKind::Rewarded);
            onComplete(std::make_unique<SimulatedRewardedAd>(*this, m_alive, id, unitId),
                       std::nullopt);
        });
        break;
    }
}

int SimulatedAdNetwork::addFullScreenAd(AdKind kind)
{
    int id = m_nextId++;
    FullScreenRecord record;
    record.m_kind = kind;
    m_fullScreenAds.emplace(id, std::move(record));
    return id;
}

std::optional<AdError> SimulatedAdNetwork::loadOutcome(AdKind kind, const std::string& unitId)
{
    // The two checks before the draw take no random number, so an empty unit id or a forced
    // failure doesn't shift later outcomes.
    if (unitId.empty()) {
        return AdError(AdError::Code::InvalidRequest, "empty ad unit id");
    }
    if (m_settings.failsToLoad(kind)) {
        return AdError(AdError::Code::NetworkError, "simulated load failure");
    }
    // draw() lies from 0 up to but not including 1, so a rate of 1 fills each request that gets
    // here and a rate of 0 fills none.
    if (draw() < m_settings.m_fillRate) {
        return std::nullopt;
    }
    return AdError(AdError::Code::NoFill, "no fill");
}

void SimulatedAdNetwork::runPlayer()
{
    if (!m_showing) {
        return;
    }
    double elapsed = m_time - m_showing->m_startTime;
    std::optional<double> closeTime = playerCloseTime(m_showing->m_kind);
    // A video the player closes before its end is not watched to the end, however long the frame.
    double watched = closeTime ? std::min(elapsed, *closeTime) : elapsed;
    // With a 30 second video and a player who skips at 5, a frame that jumps to 40 gives watched =
    // 5 and no reward; a player who watches gives 30 and earns it.
    if (m_showing->m_kind == AdKind::Rewarded && !m_showing->m_rewardEarned
        && watched >= m_settings.m_videoSeconds) {
        // Marked at once, so that later updates can't grant the reward again while the ad stays on
        // the screen.
        m_showing->m_rewardEarned = true;
        // The handler and the reward are copied into the notification, because endShowing() may
        // discard the showing before it is delivered, and the settings may change too.
        m_notifications.post([this, id = m_showing->m_adId, onReward = m_showing->m_onReward,
                              reward = AdReward(m_settings.m_rewardType, m_settings.m_rewardAmount)] {
            if (findFullScreen(id) && onReward) {
                onReward(reward);
            }
        });
    }
    // Kept after the reward, so that when one frame brings both, the reward is delivered before
    // the closed notification.
    if (closeTime && elapsed >= *closeTime) {
        endShowing();
    }
}

// Seconds from the start of a showing, or empty when the player doesn't close it. An interstitial
// has no video, so under Watch it uses the close-after time as under Skip.
std::optional<double> SimulatedAdNetwork::playerCloseTime(AdKind kind) const
{
    switch (m_settings.m_player) {
    case SimulationSettings::Player::Manual:
        return std::nullopt;
    case SimulationSettings::Player::Watch:
        if (kind == AdKind::Rewarded) {
            return m_settings.m_videoSeconds;
        }
        return m_settings.m_closeAfterSeconds;
    case SimulationSettings::Player::Skip:
        return m_settings.m_closeAfterSeconds;
    }
    return std::nullopt;
}

void SimulatedAdNetwork::endShowing()
{
    // The id is copied first because reset() destroys the showing, so callers must check that
    // there is one. The screen is free before the closed notification runs, so its handler can
    // show another ad.
    int id = m_showing->m_adId;
    m_showing.reset();
    postFullScreenEvent(id, &FullScreenRecord::m_onClosed);
}

double SimulatedAdNetwork::draw()
{
    // Built from the raw 32-bit output, which the standard fixes for a seed, rather than with a
    // distribution, whose results differ between standard libraries: the desktop and WebAssembly
    // builds must agree.
    return static_cast<double>(m_random() >> 8) * (1.0 / 16777216.0);
}

// The error travels inside the notification, while the handler is looked up at delivery and
// copied, since it may destroy the ad that stores it.
void SimulatedAdNetwork::postFailedToOpen(int id, const AdError& error)
{
    m_notifications.post([this, id, error] {
        const FullScreenRecord* record = findFullScreen(id);
        if (!record) {
            return;
        }
        FullScreenAd::FailedToOpenHandler handler = record->m_onFailedToOpen;
        if (handler) {
            handler(error);
        }
    });
}

// The member pointer picks the opened or the closed handler of the record; one function serves
// both because the two have the same type.
void SimulatedAdNetwork::postFullScreenEvent(int id, FullScreenAd::ClosedHandler FullScreenRecord::*handler)
{
    m_notifications.post([this, id, handler] {
        const FullScreenRecord* record = findFullScreen(id);
        if (!record) {
            return;
        }
        // Copied, because the closed handler usually destroys the advertisement.
        FullScreenAd::ClosedHandler copy = record->*handler;
        if (copy) {
            copy();
        }
    });
}

} // namespace ads
