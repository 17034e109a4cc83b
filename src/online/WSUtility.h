#pragma once
// The web-service utility class (all static). For now it holds the player's stored user id; the
// request framing of the online screens joins it here.
class WSUtility {
public:
    // "MULTIUSERID": read; stored without an immediate flush (it reaches disk with the next one).
    static int getUID();
    static void setUID(int id);
};
