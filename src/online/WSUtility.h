#pragma once
// The request framing every online screen shares (all static): the common fields in their order and
// the request key. The service's address and the shared secret are configuration of the world
// (its session), set once when the program starts; the secret itself is never sent.
#include "platform/net/HttpClient.h"

#include <string>

class WSUtility {
public:
    // The base address; its path ends in "webservice11.asmx/", operation names are appended.
    static std::string& uri();
    // The shared secret; the build's (the same build setting the service reads) until configured.
    static std::string& skey();

    static std::string getUUID();
    static std::string getMobile() { return "AND"; }
    static std::string getLanguage();
    static std::string getCountry();
    static std::string getVersion();
    // MD5 of device id, secret, key material and operation name, joined with nothing between.
    static std::string getKey(const std::string& key, const std::string& wsName);
    static std::string getMd5(const std::string& text);

    // "uuid", "mobile", "lang", "country", "version", "key", then the operation's own fields.
    static qe::FormFields form(const std::string& operation, const std::string& material,
                               const qe::FormFields& extra);

    // "MULTIUSERID": read; stored without an immediate flush (it reaches disk with the next one).
    static int getUID();
    static void setUID(int id);
};
