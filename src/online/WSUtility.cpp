/*
 * Builds the fields and key that go with a request, and keeps the stored user id. The address,
 * secret and device id live in the current session, so the accessors return references into it or
 * fill it on first use. The form method gathers the common values, has getKey hash them, and
 * appends the operation's own fields.
 */
#include "online/WSUtility.h"

#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "platform/crypto/Md5.h"
#include "platform/device/Device.h"
#include "platform/settings/SettingsStore.h"
#include "run/SettingKeys.h"
#include "session/GameSession.h"

#ifndef QUINDLE_WS_SECRET
#error "QUINDLE_WS_SECRET comes from the build (CMake cache variable of the same name)"
#endif

std::string& WSUtility::uri() {
    return GameSession::current().online.uri;
}

std::string& WSUtility::skey() {
    std::string& key = GameSession::current().online.skey;
    if (key.empty()) key = QUINDLE_WS_SECRET;
    return key;
}

// The id is looked up once and then kept in the session. With no active runtime the current
// directory stands in for the data directory, and that result is kept as well.
std::string WSUtility::getUUID() {
    std::string& uuid = GameSession::current().online.uuid;
    if (uuid.empty()) {
        qe::Runtime* rt = qe::Runtime::active();
        uuid = qe::deviceId(rt ? rt->config.dataDir : std::string("."));
    }
    return uuid;
}

std::string WSUtility::getLanguage() {
    languageManager* lm = languageManager::Instance();
    return lm ? lm->getSystemLanguage() : "English";
}

std::string WSUtility::getCountry() {
    return qe::systemLocale().region;
}

std::string WSUtility::getVersion() {
    return qe::applicationVersion();
}

// The order is part of the key. For "wsNewChar" with material "7" the hashed text is device id,
// secret, "7", "wsNewChar".
std::string WSUtility::getKey(const std::string& key, const std::string& wsName) {
    return getMd5(getUUID() + skey() + key + wsName);
}

std::string WSUtility::getMd5(const std::string& text) {
    return qe::md5Hex(text);
}

// The material goes into the hash alone; a caller that wants the value sent must also put it in
// extra.
qe::FormFields WSUtility::form(const std::string& operation, const std::string& material,
                               const qe::FormFields& extra) {
    qe::FormFields f = {{"uuid", getUUID()},       {"mobile", getMobile()},
                        {"lang", getLanguage()},   {"country", getCountry()},
                        {"version", getVersion()}, {"key", getKey(material, operation)}};
    f.insert(f.end(), extra.begin(), extra.end());
    return f;
}

int WSUtility::getUID() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings->getInt(settingKeys::multiUserId, 0) : 0;
}

// With no active runtime the id is dropped, and getUID then gives 0.
void WSUtility::setUID(int id) {
    if (qe::Runtime* rt = qe::Runtime::active()) rt->settings->setInt(settingKeys::multiUserId, id);
}
