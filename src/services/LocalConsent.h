#pragma once
// Our own consent form: asked once per device. The player's answer is kept in the settings store
// under "ADS_CONSENT" (1 agreed, 2 declined; absent: never asked), so the dialog does not come back
// on later starts. The dialog ("ConsentDialog", buttons "ConsentAgree" and "ConsentDecline") sits on
// the service canvas and survives scene loads until answered. The information update answers after
// `updateSeconds` of game time. Switch "DEV_CONSENT_FAIL" (ServiceSwitches.h) makes either step fail.
#include "services/ConsentService.h"

#include "platform/core/ObjRef.h"

class ServiceHost;

class LocalConsent : public ConsentService {
public:
    static constexpr const char* answerKey = "ADS_CONSENT";
    enum Answer { Unknown = 0, Agreed = 1, Declined = 2 };

    explicit LocalConsent(ServiceHost& host) : host(host) {}

    float updateSeconds = 0.5f;

    void requestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Done done) override;
    void loadAndShowConsentFormIfRequired(Done done) override;

    static Answer storedAnswer();
    bool dialogShown() const { return static_cast<bool>(dialog); }

private:
    ServiceHost& host;
    bool informed = false;
    qe::ObjRef dialog;
    Done pending;

    void answer(Answer a);
};
