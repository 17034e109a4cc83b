#pragma once
// Switches that send the local ad network, consent form and games service down their other paths,
// so every reaction of the game can be tried in a test or by hand. Each is an integer key of the
// settings store (settings.json in the data directory), read at the moment the stand-in acts;
// absent or 0 is off. The game itself never writes them.
//
//   "DEV_AD_NOFILL"    1: every ad load (banner, interstitial, rewarded video) ends with no fill
//   "DEV_AD_FAIL"      1: loads succeed, but a loaded interstitial or rewarded video fails to open
//   "DEV_CONSENT_FAIL" 1: the consent information update fails; 2: the consent form fails to load
//   "DEV_SIGNIN_FAIL"  1: signing in to the games service fails
//
// Example settings.json for a build that never gets an ad:  { "DEV_AD_NOFILL": 1 }
struct ServiceSwitches {
    static constexpr const char* adNoFill = "DEV_AD_NOFILL";
    static constexpr const char* adFail = "DEV_AD_FAIL";
    static constexpr const char* consentFail = "DEV_CONSENT_FAIL";
    static constexpr const char* signInFail = "DEV_SIGNIN_FAIL";

    // The switch's value in the live runtime's settings; 0 without a runtime.
    static int value(const char* key);
};
