/*
 * Finds the handler for an operation's name and gives handlers their common ways of reading number
 * fields and answering. A handler passes the result of intField straight to fieldRefusal and
 * returns at once if that holds an envelope. Replies go through Request, which looks texts up in
 * the request's language. A handler can be found by name only if it is in the table here.
 */
#include "server/ops/Ops.h"

#include "platform/text/Text.h"

namespace server {

// messageKey chooses the text the player reads, while errCode goes out untranslated. The title is
// the same for every refusal.
Envelope Request::refuse(std::string errCode, const std::string& messageKey) const {
    ErrorModel e;
    e.title = text("error");
    e.message = text(messageKey);
    e.errCode = std::move(errCode);
    return Envelope::refusal(std::move(e));
}

Envelope Request::confirm(const std::string& messageKey) const {
    // The result is always 1. A handler that has to answer 0, as wsNewGame does while waiting for
    // a rival, builds its own SuccessModel.
    return Envelope::success(SuccessModel{1, text(messageKey)});
}

FieldRead intField(const Form& form, std::string_view name, long long& out) {
    const std::string* value = form.find(name);
    if (!value) return FieldRead::missing;
    // out is to be relied on only after ok; a field that is present but unreadable is bad, not
    // missing.
    return qe::parseInt(*value, out) ? FieldRead::ok : FieldRead::bad;
}

std::optional<Envelope> fieldRefusal(const Request& request, FieldRead read) {
    if (read == FieldRead::missing) return request.refuse(refusal::missing, "refuse_missing");
    // For example, user2Id=abc reads as bad and is refused here, before the handler touches the
    // database.
    if (read == FieldRead::bad) return request.refuse(refusal::number, "refuse_number");
    return std::nullopt;
}

const std::vector<Operation>& operations() {
    // Built on the first call and kept until the program ends, so the pointers findOperation hands
    // out stay valid.
    static const std::vector<Operation> table = {
        {"wsMain", wsMain},
        {"wsNewChar", wsNewChar},
        {"wsSettings", wsSettings},
        {"wsNewGame", wsNewGame},
        {"wsGameInvite", wsGameInvite},
        {"wsFriendInvate", wsFriendInvate},
        {"wsGameInviteAnswer", wsGameInviteAnswer},
        {"wsMyGames", wsMyGames},
        {"wsNotification", wsNotification},
        {"wsEvent", wsEvent},
        {"wsEventGame", wsEventGame},
        {"wsEventNewGame", wsEventNewGame},
        {"wsEventGameEnd", wsEventGameEnd},
        {"wsEventSetUserFlag", wsEventSetUserFlag},
        {"wsEventLeaderboard", wsEventLeaderboard},
        {"wsGameStart", wsGameStart},
        {"wsGameEnd", wsGameEnd},
        {"wsFriendlist", wsFriendlist},
        {"wsFriendSearch", wsFriendSearch},
        {"wsFriendAdd", wsFriendAdd},
        {"wsFriendRemove", wsFriendRemove},
        {"wsLeaderboard", wsLeaderboard},
    };
    return table;
}

const Operation* findOperation(std::string_view name) {
    // Names must match exactly, including case. An unknown name gives null, which the caller has
    // to check before using the handler.
    for (const Operation& op : operations())
        if (op.name == name) return &op;
    return nullptr;
}

} // namespace server
