#pragma once
// What adGDPR needs of a consent platform: refresh what is known of the player's consent, then show
// the consent form if one is still needed. Callbacks run on the game's thread; an empty error text
// means success.
#include <functional>
#include <string>

class ConsentService {
public:
    using Done = std::function<void(const std::string& error)>;
    virtual ~ConsentService() = default;
    virtual void requestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Done done) = 0;
    // Done at once when no form is required; else when the player has answered it.
    virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
};
