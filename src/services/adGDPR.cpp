#include "services/adGDPR.h"

#include "platform/log/Log.h"
#include "services/LocalConsent.h"
#include "services/ServiceHost.h"
#include "services/adManager.h"

ConsentService* adGDPR::consent() {
    if (installedConsent()) return installedConsent();
    ServiceHost* host = ServiceHost::get();
    return host ? &host->consent() : nullptr;
}

void adGDPR::start() {
    startGDPR();
}

void adGDPR::startGDPR() {
    if (!needGDPR()) return;
    needGDPR() = false;
    qe::logLine("SS! startGDPR");
    ConsentService* service = consent();
    if (!service) {
        needGDPR() = true;
        return;
    }
    // The callbacks outlive this scene object, so they touch only the session (they run inside a
    // frame of the same world).
    service->requestConsentInfoUpdate(false, [service](const std::string& error) {
        if (!error.empty()) {
            needGDPR() = true;
            adManager::canRequestAds() = true;
            return;
        }
        service->loadAndShowConsentFormIfRequired([](const std::string& formError) {
            if (!formError.empty()) needGDPR() = true;
            adManager::canRequestAds() = true;
        });
    });
}
