/*
 * Asks the service repeatedly whether there is a new match and shows a banner when there is. start
 * launches poll, which waits, sends one request and ends; its failure branch or onReply then
 * starts the next one, so a reply that onReply turns away ends the chain. The id of the last told
 * match lives in the session and goes out with each request, while the user id comes from the
 * profile cache. WSNotification overrides showNotification to raise the cached match count as
 * well.
 */
#include "online/WSNotificationEvent.h"

#include "online/OnlineText.h"
#include "online/WSMain.h"
#include "online/WSModels.h"
#include "online/WSUtility.h"
#include "online/resCharSprites.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/net/HttpAwait.h"
#include "platform/ui/UiRefs.h"
#include "scene/soundsEngine.h"
#include "session/GameSession.h"

#include <algorithm>

void WSNotificationEvent::describeNotification(qe::Describer& d) {
    d.field("gNotification", &WSNotificationEvent::gNotification);
    d.field("imageCup", &WSNotificationEvent::imageCup);
    d.field("logoSprites", &WSNotificationEvent::logoSprites);
    d.field("textMessage", &WSNotificationEvent::textMessage);
    d.field("textSubMessage", &WSNotificationEvent::textSubMessage);
    d.field("imageUserChar", &WSNotificationEvent::imageUserChar);
    d.field("charSprites", &WSNotificationEvent::charSprites);
    d.field("repeatTime", &WSNotificationEvent::repeatTime);
    d.field("bannerSeconds", &WSNotificationEvent::bannerSeconds);
    d.field("minRepeatSeconds", &WSNotificationEvent::minRepeatSeconds);
    d.field("failedRepeatSeconds", &WSNotificationEvent::failedRepeatSeconds);
}

void WSNotificationEvent::describe(qe::Describer& d) {
    describeNotification(d);
}

int& WSNotificationEvent::lastGamePlayId() {
    return GameSession::current().online.lastGamePlayId;
}

void WSNotificationEvent::start() {
    qe::show(gNotification, false);
    startRoutine(poll());
}

std::string WSNotificationEvent::logoOf(int gameType) const {
    size_t i = gameType >= 0 && gameType < 4 ? static_cast<size_t>(gameType) : 4;
    return i < logoSprites.size() ? logoSprites[i] : std::string();
}

qe::Routine WSNotificationEvent::poll() {
    if (isRunning) co_return;
    isRunning = true;
    co_await qe::wait(repeatTime);
    // No online profile yet: this screen polls no more.
    if (WSMain::cache().userId <= 0) co_return;
    // Both ids are read after the wait, so a match id raised meanwhile by another screen is the
    // one sent.
    std::string user = std::to_string(WSMain::cache().userId), id = std::to_string(lastGamePlayId());
    qe::Runtime* rt = qe::Runtime::active();
    qe::HttpClient* http = rt ? rt->http.get() : nullptr;
    bool ok = false;
    std::string body;
    if (http && !WSUtility::uri().empty()) {
        std::string op = "wsNotification";
        // user + id joins text and does not add: 52 and 7 give 527.
        qe::RequestId request =
            http->post(WSUtility::uri() + op, WSUtility::form(op, user + id, {{"userId", user}, {"id", id}}));
        co_await qe::transfer(*http, request);
        // The body is copied out before release, because r points to a result held by the client.
        if (const qe::HttpResult* r = http->result(request)) {
            ok = r->ok;
            if (ok) body = r->body;
        }
        http->release(request);
    }
    // Without a client or a service address ok is still false, so that case takes this path as
    // well.
    if (!ok) {
        // The poll shows no popup; it tries again after a longer wait rather than giving up on the
        // screen.
        repeatTime = failedRepeatSeconds;
        qe::logLine("SS! network error");
        // Cleared before the next poll starts, which would otherwise return at its first check.
        isRunning = false;
        startRoutine(poll());
        co_return;
    }
    isRunning = false;
    onReply(body);
}

void WSNotificationEvent::onReply(const std::string& body) {
    BaseNotificationModel reply = BaseNotificationModel::CreateFromJSON(body);
    if (!reply.readable || reply.error.failed()) return; // silently: this screen polls no more
    const NotificationModel& n = reply.data;
    lastGamePlayId() = n.id;
    // With the default minimum of 5, a reply asking for 3 seconds waits 5 and one asking for 30
    // waits 30; a missing value reads as 0 and gives 5. This also replaces the longer wait set
    // after a failure.
    repeatTime = std::max(n.repeatTime, minRepeatSeconds);
    if (n.show) {
        qe::setPicture(imageCup, logoOf(n.gameType));
        qe::setText(textMessage, n.message.value_or(""));
        qe::setText(textSubMessage, online::text("gamecreated"));
        resCharSprites* s = charSprites ? charSprites->get<resCharSprites>() : nullptr;
        qe::setPicture(imageUserChar, s ? s->getCharSprite(n.userChar) : std::string());
        // The banner runs as its own routine, so its display time does not hold up the next poll.
        startRoutine(showRoutine());
    }
    startRoutine(poll());
}

qe::Routine WSNotificationEvent::showRoutine() {
    showNotification();
    co_await qe::wait(bannerSeconds);
    hideNotification();
}

void WSNotificationEvent::hideNotification() {
    qe::show(gNotification, false);
}

void WSNotificationEvent::showNotification() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayNotfySound();
    qe::show(gNotification, true);
}

void WSNotification::describe(qe::Describer& d) {
    describeNotification(d);
    d.field("gBadge", &WSNotification::gBadge);
    d.field("textMyGamesCount", &WSNotification::textMyGamesCount);
}

void WSNotification::showNotification() {
    WSNotificationEvent::showNotification();
    updateBadge();
}

// count refers to the cache itself, so WSMain shows the raised number when it next draws from the
// cache, until a fresh reply sets it.
void WSNotification::updateBadge() {
    int& count = WSMain::cache().myGamesCount;
    ++count;
    qe::setText(textMyGamesCount, std::to_string(count));
    qe::show(gBadge, count > 0);
}
