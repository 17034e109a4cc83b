/*
 * Passes player notices through a queue to a single strip. The toast is found among the runtime's
 * roots or built there on demand. New notices join the back of the queue, and an idle strip starts
 * at once; after that the per-frame update moves on to the next notice when the current one's time
 * is up. Whether the strip is active is the only sign that something is showing, so it must be
 * hidden when the queue runs dry.
 */
#include "i18n/noticeToast.h"

#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "services/ServiceUi.h"

#include <memory>

noticeToast* noticeToast::get() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return nullptr;
    for (auto& r : rt->roots())
        if (r->name == objectName && !r->removed())
            if (auto* t = r->get<noticeToast>()) return t;
    qe::GameObject* obj = rt->createObject(objectName);
    obj->canvas = std::make_unique<qe::Canvas>();
    obj->canvas->sortOrder = sortOrder;
    obj->rect = std::make_unique<qe::RectTransform>(ServiceUi::fill());
    // Made inactive and switched on, so it wakes and starts the way scene objects do.
    obj->setActive(false);
    auto toast = std::make_unique<noticeToast>();
    toast->gameObject = obj;
    noticeToast* raw = toast.get();
    obj->behaviours.push_back(std::move(toast));
    rt->dontDestroyOnLoad(obj);
    // Built while the object is still inactive, so strip and label exist before the first update.
    raw->build();
    obj->setActive(true);
    rt->hierarchyChanged();
    return raw;
}

void noticeToast::build() {
    qe::GameObject* s = ServiceUi::panel(
        *gameObject, "NoticeStrip", ServiceUi::box({0.5f, 1.0f}, {0, -40}, {1000, 240}), ServiceUi::shade);
    s->image->cornerRadius = 24;
    s->image->raycastTarget = false; // a notice never takes a press meant for the game
    qe::GameObject* l = ServiceUi::label(
        *s, "NoticeText", "", ServiceUi::box({0.5f, 0.5f}, {0, 0}, {940, 200}), 44, ServiceUi::gold, true);
    s->setActive(false);
    strip = s;
    label = l;
}

std::string noticeToast::textOf(const qe::PlayerNotice& notice) {
    languageManager* lang = languageManager::Instance();
    std::string text = lang ? lang->GetText(notice.key) : std::string();
    return text.empty() ? notice.text : text;
}

void noticeToast::show(const std::vector<qe::PlayerNotice>& notices) {
    queue.insert(queue.end(), notices.begin(), notices.end());
    if (!strip->activeSelf()) next();
}

void noticeToast::next() {
    if (queue.empty()) {
        strip->setActive(false);
        return;
    }
    label->text->value = textOf(queue.front());
    queue.pop_front();
    strip->setActive(true);
    // Counted from the moment the text appears: of two notices queued together at second 10, the
    // first stays until 16 and the second until about 22.
    shownUntil = runtime().unscaledTime + kShowSeconds;
}

void noticeToast::update() {
    if (strip && strip->activeSelf() && runtime().unscaledTime >= shownUntil) next();
}
