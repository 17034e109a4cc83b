/*
 * Plays the part of an ad network on timers: a request gets a record in a map, and a delayed
 * callback marks it loaded and gives it a house ad. The outcome of a load is decided when it is
 * requested and reported when the delay ends. Callbacks and the close button hold the id and look
 * the record up again, since it may be gone by then. A banner needs both a load and a show
 * request; a full-screen ad goes through load, show and close, with the id on screen kept in
 * "showing" (0 for none). The host drives the rewarded countdown through frame.
 */
#include "services/LocalAdNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "services/AdUnitIds.h"
#include "services/ServiceHost.h"
#include "services/ServiceSwitches.h"
#include "services/ServiceUi.h"

#include <algorithm>
#include <cmath>

namespace {

// The corner tag: a test unit says so.
std::string tagOf(bool testUnit) {
    return testUnit ? ServiceUi::say("adtagtest", "Test ad") : ServiceUi::say("adtag", "Ad");
}
const char* kindName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded video";
    }
    return "ad";
}
} // namespace

LocalAdNetwork::Ad* LocalAdNetwork::find(AdId id) {
    auto it = ads.find(id);
    return it == ads.end() ? nullptr : &it->second;
}

// A unit needs exactly one slash with text on both sides: "a/b" passes, while "/b", "a/", "ab" and
// "a/b/c" do not.
bool LocalAdNetwork::validUnit(const std::string& unit) {
    auto slash = unit.find('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < unit.size() &&
           unit.find('/', slash + 1) == std::string::npos;
}

bool LocalAdNetwork::isTestUnit(const std::string& unit) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The slash keeps a publisher id that merely begins with the test one from matching.
    return unit.rfind(std::string(AdUnitIds::testPublisher) + "/", 0) == 0;
}

int LocalAdNetwork::adaptiveBannerHeight(float screenWidth) const {
    // 14% of the width, rounded and kept within 100 to 180: a width of 1080 gives 151, 600 gives
    // 100 (from 84) and 1400 gives 180 (from 196).
    return std::clamp(static_cast<int>(std::lround(screenWidth * 0.14f)), 100, 180);
}

// ---- banners ----

AdNetwork::AdId LocalAdNetwork::createBanner(const std::string& unit, int height, AdPosition position) {
    // The unit is not checked here; a malformed one comes to light as a failed load in loadBanner.
    AdId id = ++lastId();
    Ad& ad = ads[id];
    ad.format = AdFormat::Banner;
    ad.unit = unit;
    ad.height = height;
    ad.position = position;
    return id;
}

void LocalAdNetwork::loadBanner(AdId banner) {
    Ad* ad = find(banner);
    // A second call while a load is under way is dropped, so two timers never run for the same
    // banner at once.
    if (!ad || ad->format != AdFormat::Banner || ad->loading) return;
    ad->loading = true;
    std::string error;
    if (!validUnit(ad->unit))
        error = "invalid ad unit '" + ad->unit + "'";
    else if (ServiceSwitches::value(ServiceSwitches::adNoFill) != 0)
        error = "no fill";
    host.invoke(loadSeconds, [this, banner, error] {
        Ad* a = find(banner);
        if (!a) return; // destroyed while loading
        a->loading = false;
        if (!error.empty()) {
            qe::logLine("SS! ad network: banner failed to load: " + error);
            return;
        }
        a->loaded = true;
        a->content = HouseAds::next();
        if (a->wantShown) buildBanner(*a);
    });
}

void LocalAdNetwork::showBanner(AdId banner) {
    Ad* ad = find(banner);
    if (!ad || ad->format != AdFormat::Banner) return;
    // Remembered even when the banner is not loaded yet; the load callback reads it and builds the
    // strip then, so loadBanner and showBanner may come in either order.
    ad->wantShown = true;
    if (ad->loaded && !ad->view) buildBanner(*ad);
}

void LocalAdNetwork::buildBanner(Ad& ad) {
    // Anchors and pivot share one edge, so the strip grows inward from it: 0 is the bottom, 1 the
    // top. The x anchors run from 0 to 1, so a width delta of 0 means full width.
    float edge = ad.position == AdPosition::Bottom ? 0.0f : 1.0f;
    qe::RectTransform strip;
    strip.anchorMin = {0, edge};
    strip.anchorMax = {1, edge};
    strip.pivot = {0.5f, edge};
    strip.sizeDelta = {0, static_cast<float>(ad.height)};
    // A banner takes its own taps, so nothing under the strip is pressed by mistake.
    qe::GameObject* o = ServiceUi::panel(*host.gameObject, "AdBanner", strip, ServiceUi::card, true);
    ServiceUi::label(*o, "AdBannerTag", tagOf(isTestUnit(ad.unit)),
                     ServiceUi::box({0, 0.5f}, {16, 0}, {150, 100}), 26, ServiceUi::muted);
    qe::RectTransform text = ServiceUi::fill();
    // The text starts at 16% of the width, which leaves the left end to the tag.
    text.anchorMin = {0.16f, 0};
    text.sizeDelta = {-24, 0};
    text.anchoredPosition = {-12, 0};
    ServiceUi::label(*o, "AdBannerText", HouseAds::title(ad.content) + ": " + HouseAds::body(ad.content),
                     text, 32, ServiceUi::gold);
    ad.view = o;
}

int LocalAdNetwork::bannersOnScreen() const {
    int n = 0;
    for (const auto& [id, ad] : ads)
        n += ad.format == AdFormat::Banner && ad.view;
    return n;
}

// ---- full-screen ads ----

void LocalAdNetwork::load(AdFormat format, const std::string& unit, LoadDone done) {
    std::string error;
    if (format == AdFormat::Banner)
        error = "banners are made with createBanner";
    else if (!validUnit(unit))
        error = "invalid ad unit '" + unit + "'";
    else if (ServiceSwitches::value(ServiceSwitches::adNoFill) != 0)
        error = "no fill";
    AdId id = ++lastId();
    // The record is made even when the error is already known, so failures arrive after the same
    // delay as successes and the caller never gets its answer from inside load.
    Ad& ad = ads[id];
    ad.format = format;
    ad.unit = unit;
    ad.loading = true;
    host.invoke(loadSeconds, [this, id, format, error, done = std::move(done)] {
        Ad* a = find(id);
        if (!a) return; // destroyed while loading
        a->loading = false;
        if (!error.empty()) {
            // The pointer from find is dead from here on, so the log line uses the captured
            // format. The caller gets id 0, as there is no ad to show or destroy.
            ads.erase(id);
            qe::logLine(std::string("SS! ad network: ") + kindName(format) + " failed to load: " + error);
            if (done) done(0, error);
            return;
        }
        a->loaded = true;
        a->content = HouseAds::next();
        if (done) done(id, "");
    });
}

// Full-screen ads only. It does not look at whether another ad is on screen; show checks that
// separately.
bool LocalAdNetwork::canShowAd(AdId id) const {
    auto it = ads.find(id);
    if (it == ads.end()) return false;
    const Ad& a = it->second;
    return a.format != AdFormat::Banner && a.loaded && !a.shown;
}

void LocalAdNetwork::setEvents(AdId id, FullScreenEvents events) {
    if (Ad* a = find(id); a && a->format != AdFormat::Banner) a->events = std::move(events);
}

void LocalAdNetwork::show(AdId id, std::function<void()> onReward) {
    Ad* a = find(id);
    // An unknown id or a banner is ignored without a report, as there are no full-screen handlers
    // to tell.
    if (!a || a->format == AdFormat::Banner) return;
    // Handlers may destroy the ad, so they run from copies, after the ad's state is settled.
    auto failed = a->events.failedToOpen;
    auto fail = [&](const std::string& why) {
        // The log line reads the record, so it must come before the handler, which may destroy the
        // ad.
        qe::logLine(std::string("SS! ad network: ") + kindName(a->format) + " failed to open: " + why);
        if (failed) failed(why);
    };
    if (!canShowAd(id)) return fail("the ad is not ready");
    // This refusal comes before the ad is marked as shown, so it stays ready and can be shown once
    // the other one has closed.
    if (showing) return fail("another full-screen ad is showing");
    // Set before the switch is read, so an ad that fails to open here is used up as well.
    a->shown = true;
    if (ServiceSwitches::value(ServiceSwitches::adFail) != 0) return fail("failed to open full screen");

    a->onReward = std::move(onReward);
    // An absolute point in game time: shown at 42 with rewardSeconds at 10, the reward falls due
    // at 52.
    a->rewardAt = host.runtime().time + rewardSeconds;
    buildFullScreen(id, *a);
    // Set before the opened handler runs, so a handler that calls show for another ad is refused.
    showing = id;
    auto opened = a->events.opened;
    if (opened) opened();
}

void LocalAdNetwork::buildFullScreen(AdId id, Ad& ad) {
    bool rewarded = ad.format == AdFormat::Rewarded;
    // The name is the prefix of the child objects. refreshCountdown finds its lines by these names
    // and does nothing if one is missing, so a rename must be made in both places.
    std::string name = rewarded ? "AdRewarded" : "AdInterstitial";
    qe::GameObject* o = ServiceUi::panel(*host.gameObject, name, ServiceUi::fill(), ServiceUi::shade, true);
    qe::GameObject* tag =
        ServiceUi::label(*o, name + "Tag", tagOf(isTestUnit(ad.unit)),
                         ServiceUi::box({0, 1}, {40, -40}, {480, 80}), 40, ServiceUi::muted);
    tag->text->align = qe::HAlign::Left;
    ServiceUi::panel(*o, name + "Card", ServiceUi::box({0.5f, 0.5f}, {0, 120}, {940, 760}), ServiceUi::card);
    ServiceUi::label(*o, name + "Title", HouseAds::title(ad.content),
                     ServiceUi::box({0.5f, 0.5f}, {0, 350}, {900, 170}), 60, ServiceUi::gold, true);
    ServiceUi::label(*o, name + "Body", HouseAds::body(ad.content),
                     ServiceUi::box({0.5f, 0.5f}, {0, 100}, {860, 300}), 48, ServiceUi::white);
    ServiceUi::label(*o, name + "From", ServiceUi::say("adfrom", "An ad from Quindle"),
                     ServiceUi::box({0.5f, 0.5f}, {0, -170}, {860, 80}), 36, ServiceUi::muted);
    if (rewarded) {
        // Both lines start empty; refreshCountdown fills them at the end of this method.
        ServiceUi::label(*o, "AdRewardedCountdown", "", ServiceUi::box({0.5f, 0.5f}, {0, -420}, {960, 100}),
                         60, ServiceUi::white, true);
        ServiceUi::label(*o, "AdRewardedHint", "", ServiceUi::box({0.5f, 0.5f}, {0, -530}, {960, 100}), 36,
                         ServiceUi::muted);
    }
    ServiceUi::button(
        *o, name + "Close", rewarded ? ServiceUi::say("adskip", "Skip") : ServiceUi::say("adclose", "Close"),
        ServiceUi::box({1, 1}, {-40, -40}, {300, 120}), ServiceUi::neutral, [this, id] { close(id); });
    // Must be set before refreshCountdown, which reaches the labels through the view.
    ad.view = o;
    if (rewarded) refreshCountdown(ad);
}

void LocalAdNetwork::refreshCountdown(Ad& ad) const {
    qe::GameObject* v = ad.view.get();
    if (!v) return;
    qe::GameObject* line = v->child("AdRewardedCountdown");
    qe::GameObject* hint = v->child("AdRewardedHint");
    qe::GameObject* button = v->child("AdRewardedClose/AdRewardedCloseLabel");
    if (!line || !hint || !button) return;
    if (ad.rewarded) {
        line->text->value = ServiceUi::say("adrewarded", "Reward earned");
        hint->text->value = ServiceUi::say("adclosehint", "Close the ad to continue");
        button->text->value = ServiceUi::say("adclose", "Close");
        return;
    }
    // Shown in the player's seconds: the countdown runs on game time, which runs faster.
    const qe::Runtime& rt = host.runtime();
    double left = std::max(0.0, ad.rewardAt - rt.time);
    // A stopped clock has scale 0; dividing by 1 instead keeps the number finite.
    double scale = rt.timeScale > 0 ? rt.timeScale : 1.0;
    // Rounds up, so 0 appears only when the time is over: 7 game seconds left at scale 2 are 3.5
    // and read as 4. The tiny subtraction keeps rounding noise just above a whole number from
    // adding a second.
    int seconds = static_cast<int>(std::ceil(left / scale - 1e-9));
    line->text->value =
        ServiceUi::withValue(ServiceUi::say("adrewardin", "Reward in {0} s"), std::to_string(seconds));
    hint->text->value = ServiceUi::say("adskiphint", "Skipping before the end gives no reward");
    button->text->value = ServiceUi::say("adskip", "Skip");
}

void LocalAdNetwork::frame() {
    Ad* a = find(showing);
    if (!a || a->format != AdFormat::Rewarded) return;
    // The flag makes the reward a single event, and the small tolerance keeps accumulated rounding
    // in the clock from delaying it by a frame.
    if (!a->rewarded && host.runtime().time >= a->rewardAt - 1e-9) {
        a->rewarded = true;
        refreshCountdown(*a);
        // Runs from a copy, since the handler may destroy the ad and the function stored in it.
        // The record is not touched after the call.
        auto reward = a->onReward;
        if (reward) reward();
        return;
    }
    refreshCountdown(*a);
}

void LocalAdNetwork::close(AdId id) {
    Ad* a = find(id);
    if (!a) return;
    if (qe::GameObject* v = a->view.get()) host.runtime().destroy(v);
    if (showing == id) showing = 0;
    // Copied out because the erase destroys the record. The handler runs last, with "showing"
    // already cleared, so it can show the next ad straight away.
    auto closed = a->events.closed;
    ads.erase(id); // a shown ad is spent
    if (closed) closed();
}

// Takes the ad down like close, but without calling the closed handler. For an ad still loading,
// the timer later finds no record and stops there.
void LocalAdNetwork::destroy(AdId id) {
    Ad* a = find(id);
    if (!a) return;
    if (qe::GameObject* v = a->view.get()) host.runtime().destroy(v);
    if (showing == id) showing = 0;
    ads.erase(id);
}
