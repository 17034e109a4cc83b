#include "server/RequestKey.h"

#include "platform/crypto/Md5.h"

#include <map>

namespace server {

const std::vector<std::string>& keyMaterialFields(std::string_view operation) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"wsMain", {}},
        {"wsNewChar", {"id"}},
        {"wsSettings", {"nusername"}},
        {"wsNewGame", {"gameType"}},
        {"wsGameInvite", {"username"}},
        {"wsMyGames", {}},
        {"wsGameStart", {"id"}},
        {"wsGameInviteAnswer", {"id"}},
        {"wsGameEnd", {"id"}},
        {"wsFriendlist", {}},
        {"wsFriendSearch", {"username"}},
        {"wsFriendAdd", {"user2Id"}},
        {"wsFriendRemove", {"id"}},
        {"wsFriendInvate", {"user2Id"}},
        {"wsLeaderboard", {}},
        {"wsEvent", {}},
        {"wsEventGame", {"gameType"}},
        {"wsEventNewGame", {"gameType", "flag"}},
        {"wsEventGameEnd", {"id", "score"}},
        {"wsEventLeaderboard", {"eventGameType"}},
        {"wsEventSetUserFlag", {"flag"}},
        {"wsNotification", {"userId", "id"}},
    };
    static const std::vector<std::string> none;
    auto it = table.find(operation);
    return it == table.end() ? none : it->second;
}

std::string keyMaterial(std::string_view operation, const Form& form) {
    std::string material;
    for (const std::string& field : keyMaterialFields(operation))
        material += form.value(field);
    return material;
}

std::string requestKey(std::string_view uuid, std::string_view secret, std::string_view material,
                       std::string_view operation) {
    std::string text;
    text.reserve(uuid.size() + secret.size() + material.size() + operation.size());
    text.append(uuid).append(secret).append(material).append(operation);
    return qe::md5Hex(text);
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool keyMatches(std::string_view operation, const Form& form, std::string_view secret) {
    std::string expected = requestKey(form.value("uuid"), secret, keyMaterial(operation, form), operation);
    // An empty digest means MD5 is unavailable: nothing can be checked, so nothing passes.
    return !expected.empty() && sameKey(expected, form.value("key"));
}

} // namespace server
