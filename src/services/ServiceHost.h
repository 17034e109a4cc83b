#pragma once
// Home of the local platform services of one runtime: a canvas above every scene (sort order 1000)
// that survives scene loads, on which the house ads, the consent dialog and the games screen are
// drawn, and the behaviour that owns the local ad network, consent form and games service and
// gives them the game clock. It is made in code on first use and never appears in a scene file.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <memory>

namespace qe {
class GameObject;
class Runtime;
} // namespace qe

class LocalAdNetwork;
class LocalConsent;
class LocalGamesService;

class ServiceHost : public qe::Behaviour {
public:
    static constexpr int sortOrder = 1000;
    static constexpr const char* objectName = "QuindleServices";

    ServiceHost();
    ~ServiceHost() override;

    // The host of the live runtime, made on first use; null without a runtime.
    static ServiceHost* get();
    // The host of this runtime if it has one already.
    static ServiceHost* find(const qe::Runtime& rt);

    // The stand-ins, each made on first use.
    LocalAdNetwork& ads();
    LocalConsent& consent();
    LocalGamesService& games();
    LocalAdNetwork* adsIfMade() const { return ads_.get(); }
    LocalGamesService* gamesIfMade() const { return games_.get(); }

    static void describe(qe::Describer&) {}
    void update() override;

private:
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalConsent> consent_;
    std::unique_ptr<LocalGamesService> games_;
};
