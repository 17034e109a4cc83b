/*
 * Asks for ad consent in two steps: an information update that must succeed first, then a dialog,
 * unless an answer is already stored. Each step reports through its callback, with an empty string
 * for success and a reason otherwise. The callback of a shown dialog waits in "pending" until a
 * button calls answer. It learns only that the step is over; the choice itself is read with
 * storedAnswer.
 */
#include "services/LocalConsent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "services/ServiceHost.h"
#include "services/ServiceSwitches.h"
#include "services/ServiceUi.h"

LocalConsent::Answer LocalConsent::storedAnswer() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt || !rt->settings) return Unknown;
    int v = rt->settings->getInt(answerKey, Unknown);
    // A stored number other than 1 or 2 counts as unanswered, so a value such as 7 brings the form
    // up again.
    return v == Agreed || v == Declined ? static_cast<Answer>(v) : Unknown;
}

void LocalConsent::requestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/, Done done) {
    // Nothing is collected about age here; the flag only matters to a platform that asks for it.
    bool fails = ServiceSwitches::value(ServiceSwitches::consentFail) == 1;
    host.invoke(updateSeconds, [this, fails, done = std::move(done)] {
        // Overwritten by each update, so a failed one also takes back an earlier success and the
        // form is refused until an update succeeds.
        informed = !fails;
        if (fails) qe::logLine("SS! consent: information update failed");
        if (done) done(fails ? "consent information could not be updated" : "");
    });
}

void LocalConsent::loadAndShowConsentFormIfRequired(Done done) {
    if (!informed) {
        if (done) done("consent information is not up to date");
        return;
    }
    // Checked before the failure switch, so a player who has answered gets success even when the
    // form is set to fail.
    if (storedAnswer() != Unknown) {
        if (done) done("");
        return;
    }
    if (ServiceSwitches::value(ServiceSwitches::consentFail) == 2) {
        qe::logLine("SS! consent: form failed to load");
        if (done) done("consent form could not be loaded");
        return;
    }
    // A second request gets its own error and returns before "pending" is assigned; otherwise it
    // would replace the callback of the first.
    if (dialog) {
        if (done) done("the consent form is already showing");
        return;
    }
    // Held until a button is pressed, however long that takes.
    pending = std::move(done);
    qe::GameObject* o =
        ServiceUi::panel(*host.gameObject, "ConsentDialog", ServiceUi::fill(), ServiceUi::shade, true);
    ServiceUi::panel(*o, "ConsentCard", ServiceUi::box({0.5f, 0.5f}, {0, 0}, {960, 1100}), ServiceUi::card);
    ServiceUi::label(*o, "ConsentTitle", ServiceUi::say("consenttitle", "Ads in Quindle"),
                     ServiceUi::box({0.5f, 0.5f}, {0, 420}, {900, 120}), 60, ServiceUi::gold, true);
    ServiceUi::label(
        *o, "ConsentBody",
        ServiceUi::say("consentbody",
                       "Quindle is free and shows short ads between games: its own modes and tips. "
                       "May we pick them by how you play on this device? Nothing about you leaves "
                       "it. You are asked once; your answer is kept."),
        ServiceUi::box({0.5f, 0.5f}, {0, 90}, {860, 500}), 42, ServiceUi::white);
    ServiceUi::button(*o, "ConsentAgree", ServiceUi::say("consentyes", "Yes, that is fine"),
                      ServiceUi::box({0.5f, 0.5f}, {0, -300}, {760, 130}), ServiceUi::accept,
                      [this] { answer(Agreed); });
    ServiceUi::button(*o, "ConsentDecline", ServiceUi::say("consentno", "No, thank you"),
                      ServiceUi::box({0.5f, 0.5f}, {0, -460}, {760, 130}), ServiceUi::neutral,
                      [this] { answer(Declined); });
    dialog = o;
}

void LocalConsent::answer(Answer a) {
    qe::Runtime& rt = host.runtime();
    rt.settings->setInt(answerKey, a);
    // Flushed at once, so the answer does not wait for a later save.
    rt.settings->flush();
    qe::logLine(std::string("SS! consent: ") + (a == Agreed ? "agreed" : "declined"));
    if (qe::GameObject* d = dialog.get()) rt.destroy(d);
    dialog = nullptr;
    // Moved out and cleared before the call, so the callback may start a new request without its
    // "pending" being wiped afterwards. A moved-from function has no guaranteed state, hence the
    // explicit null.
    Done done = std::move(pending);
    pending = nullptr;
    if (done) done("");
}
