/*
 * Provides the one object that carries the local services across scene loads. get finds the host
 * of the active runtime or builds it, and each service is created on first use. The session caches
 * the host object, and update passes the frame on to the ad network.
 */
#include "services/ServiceHost.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalConsent.h"
#include "services/LocalGamesService.h"
#include "session/GameSession.h"

ServiceHost::ServiceHost() = default;
// Defined where the service types are complete, which unique_ptr needs to delete them.
ServiceHost::~ServiceHost() = default;

ServiceHost* ServiceHost::find(const qe::Runtime& rt) {
    qe::ObjRef& cachedHost = GameSession::current().services.host;
    // The cached object counts only if it belongs to this runtime and has not been removed;
    // otherwise the roots are searched and the cache renewed.
    if (qe::GameObject* o = cachedHost.get(); o && o->runtime == &rt && !o->removed())
        if (auto* h = o->get<ServiceHost>()) return h;
    for (auto& r : const_cast<qe::Runtime&>(rt).roots()) {
        if (r->name != objectName || r->removed()) continue;
        if (auto* h = r->get<ServiceHost>()) {
            cachedHost = r.get();
            return h;
        }
    }
    return nullptr;
}

ServiceHost* ServiceHost::get() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return nullptr;
    if (ServiceHost* h = find(*rt)) return h;

    qe::GameObject* obj = rt->createObject(objectName);
    obj->canvas = std::make_unique<qe::Canvas>();
    obj->canvas->sortOrder = sortOrder;
    obj->rect = std::make_unique<qe::RectTransform>();
    // Made inactive and switched on, so the host wakes and starts the way scene objects do.
    obj->setActive(false);
    auto host = std::make_unique<ServiceHost>();
    // Set before activation, so the host knows its object when it wakes.
    host->gameObject = obj;
    ServiceHost* raw = host.get();
    obj->behaviours.push_back(std::move(host));
    rt->dontDestroyOnLoad(obj);
    obj->setActive(true);
    rt->hierarchyChanged();
    GameSession::current().services.host = obj;
    return raw;
}

LocalAdNetwork& ServiceHost::ads() {
    if (!ads_) ads_ = std::make_unique<LocalAdNetwork>(*this);
    return *ads_;
}

LocalConsent& ServiceHost::consent() {
    if (!consent_) consent_ = std::make_unique<LocalConsent>(*this);
    return *consent_;
}

LocalGamesService& ServiceHost::games() {
    if (!games_) games_ = std::make_unique<LocalGamesService>(*this);
    return *games_;
}

void ServiceHost::update() {
    // Does not go through ads(), which would create a network just to tick it.
    if (ads_) ads_->frame();
}
