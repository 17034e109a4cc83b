/*
 * Shows the player's online profile from the session's cache and refreshes it from the service.
 * Opening the screen runs start, setUI and request; the reply passes through onReply to fillData,
 * which writes the cache with setPref and then draws from it. Cached and fresh profiles share
 * drawCounts, so both look alike. trycount links the failure callbacks to wsUpdate, which decides
 * between another request and leaving the screen.
 */
#include "online/WSMain.h"

#include "online/resCharSprites.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"

void WSMain::describe(qe::Describer& d) {
    d.field("panelWsLoading", &WSMain::panelWsLoading);
    d.field("gUsername", &WSMain::gUsername);
    d.field("gBadge", &WSMain::gBadge);
    d.field("gPen", &WSMain::gPen);
    d.field("imageUserChar", &WSMain::imageUserChar);
    d.field("textUsername", &WSMain::textUsername);
    d.field("textMyGamesCount", &WSMain::textMyGamesCount);
    d.field("textBronzeCupCount", &WSMain::textBronzeCupCount);
    d.field("textSilverCupCount", &WSMain::textSilverCupCount);
    d.field("textGoldCupCount", &WSMain::textGoldCupCount);
    d.field("textAllstarCupCount", &WSMain::textAllstarCupCount);
    d.field("textStatsPoint", &WSMain::textStatsPoint);
    d.field("textStatsSuccess", &WSMain::textStatsSuccess);
    d.field("textStatsPlayed", &WSMain::textStatsPlayed);
    d.field("buttonEventGame", &WSMain::buttonEventGame);
    d.field("buttonEventSprite", &WSMain::buttonEventSprite);
    d.field("charSprites", &WSMain::charSprites);
    d.action("wsUpdate", &WSMain::wsUpdate);
    d.action("updateApp", &WSMain::updateApp);
}

WSMain::Profile& WSMain::cache() {
    return GameSession::current().online.profile;
}

void WSMain::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(gUsername, false);
    qe::show(gBadge, false);
    qe::show(gPen, false);
    setUI();
}

// An empty cached name stands for no profile yet. A reply without a username is stored as an empty
// name too, so the next opening waits under the overlay again.
void WSMain::setUI() {
    const Profile& p = cache();
    if (p.username.empty()) {
        qe::show(panelWsLoading, true);
    } else {
        qe::setText(textUsername, p.username);
        drawCounts(p);
        qe::show(panelWsLoading, false);
        qe::show(gUsername, true);
    }
    request();
}

// Without a charSprites object the avatar keeps its picture, while the counts are still drawn.
void WSMain::drawCounts(const Profile& p) {
    if (resCharSprites* s = charSprites ? charSprites->get<resCharSprites>() : nullptr)
        qe::setPicture(imageUserChar, s->getCharSprite(p.userChar));
    qe::setText(textMyGamesCount, std::to_string(p.myGamesCount));
    qe::setText(textBronzeCupCount, std::to_string(p.bronzeCupCount));
    qe::setText(textSilverCupCount, std::to_string(p.silverCupCount));
    qe::setText(textGoldCupCount, std::to_string(p.goldCupCount));
    qe::setText(textAllstarCupCount, std::to_string(p.allstarCupCount));
    qe::setText(textStatsSuccess, getSuccessString(p.winCount, p.played));
    qe::setText(textStatsPoint, std::to_string(p.point));
    qe::setText(textStatsPlayed, std::to_string(p.played));
    qe::setPicture(buttonEventGame, getSpriteButtonEventGame(p.hasEvent));
    qe::show(gBadge, p.myGamesCount > 0);
}

void WSMain::request() {
    // The profile request leaves the overlay as setUI left it.
    startRoutine(ws.send(
        "wsMain", "", {}, [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }, true,
        [this] { ++trycount; }));
}

// accept must run first, as it fills reply, whose readable flag is tested next. A readable reply
// that accept turns down leaves trycount as it was; only a usable one sets it back to zero.
void WSMain::onReply(const std::string& body) {
    BaseMainModel reply;
    bool use = ws.accept(
        body, reply, [this] { wsUpdate(); }, [this] { updateApp(); });
    if (!reply.readable) ++trycount; // an unreadable body counts as a failed transfer
    if (!use) return;
    trycount = 0;
    fillData(reply.data);
}

// setPref goes first because the name and counts are drawn from the cache, not from m. uChanged is
// not cached, so the pen stays hidden after start until a usable reply comes.
void WSMain::fillData(const MainModel& m) {
    setPref(m);
    const Profile& p = cache();
    qe::setText(textUsername, p.username);
    qe::show(gUsername, true);
    drawCounts(p);
    qe::show(gPen, !m.uChanged);
}

void WSMain::setPref(const MainModel& m) {
    Profile& p = cache();
    p.username = m.username.value_or("");
    p.userId = m.id;
    p.myGamesCount = m.myGamesCount;
    p.bronzeCupCount = m.bronzeWinCount;
    p.silverCupCount = m.silverWinCount;
    p.goldCupCount = m.goldWinCount;
    p.allstarCupCount = m.allstarWinCount;
    p.played = m.played;
    p.point = m.point;
    p.winCount = m.winCount;
    p.userChar = m.userChar;
    p.hasEvent = m.hasEvent;
}

// The product is taken in long long so that a large winCount cannot overflow int. The division
// drops the fraction: 2 of 3 gives 200 / 3, shown as %66.
std::string WSMain::getSuccessString(int winCount, int played) {
    if (played <= 0) return "%0";
    return "%" + std::to_string(static_cast<long long>(winCount) * 100 / played);
}

std::string WSMain::getSpriteButtonEventGame(bool hasEvent) const {
    size_t i = hasEvent ? 1 : 0;
    return i < buttonEventSprite.size() ? buttonEventSprite[i] : std::string();
}

// With trycount at 1 or 2 the request is sent again; at 3 multi state is switched off before going
// home.
void WSMain::wsUpdate() {
    if (trycount <= 2) {
        request();
        return;
    }
    utilityEngine::SetMultiState(false);
    navigationEngine::actionGoHome();
}

void WSMain::updateApp() {
    navigationEngine::actionRate(true);
}
