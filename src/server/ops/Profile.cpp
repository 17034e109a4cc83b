// The player's profile, avatar and one name change.
#include "server/Text.h"
#include "server/ops/Ops.h"

namespace server {

// Avatars are numbered from 0, so wsNewChar accepts 0 to 49 and refuses 50. The roster check in
// Bots.cpp has the same upper bound written out as 49, so the two must change together.
inline constexpr int avatarCount = 50;

Envelope wsMain(Request& request) {
    // The badge first: it lets due bots in and ends due matches, which the figures then include.
    int badge = 0;
    if (!myGamesBadge(request, badge)) return request.refuse(refusal::busy, "refuse_busy");
    ProfileCounts counts;
    if (!profileCounts(request.db, request.player.id, *request.events, request.now, counts))
        return request.refuse(refusal::busy, "refuse_busy");
    // Replaces whatever profileCounts left in this field with the number myGamesBadge has just
    // counted.
    counts.myGamesCount = badge;
    const Player& p = request.player;
    return Envelope::success(qe::Json{
        {"id", p.id},
        {"username", p.username},
        {"played", counts.played},
        {"winCount", counts.winCount},
        {"point", counts.point},
        {"bronzeWinCount", counts.bronzeWinCount},
        {"silverWinCount", counts.silverWinCount},
        {"goldWinCount", counts.goldWinCount},
        {"allstarWinCount", counts.allstarWinCount},
        {"myGamesCount", counts.myGamesCount},
        {"uChanged", p.nameChanged},
        {"userChar", p.userChar},
        {"hasEvent", counts.hasEvent},
    });
}

Envelope wsNewChar(Request& request) {
    long long avatar = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "id", avatar))) return *refused;
    // The range is tested on the long long, before the cast to int below. A value such as
    // 4294967297 is therefore refused here and never narrowed to 1.
    if (avatar < 0 || avatar >= avatarCount) return request.refuse("avatar", "avatar_refused");
    if (!setAvatar(request.db, request.player.id, static_cast<int>(avatar)))
        return request.refuse(refusal::busy, "refuse_busy");
    return request.confirm("avatar_done");
}

// The tests that need no database write come first: field present, name not yet changed, form of
// the name. Only then does rename run, and it can still answer alreadyChanged, because the flag in
// request.player was read before this call.
Envelope wsSettings(Request& request) {
    const std::string* typed = request.form.find("nusername");
    if (!typed) return request.refuse(refusal::missing, "refuse_missing");
    if (request.player.nameChanged) return request.refuse("name_changed", "name_changed");
    NameCheck check = checkName(*typed);
    if (check.problem == NameProblem::length) return request.refuse("name_length", "name_length");
    if (check.problem == NameProblem::characters) return request.refuse("name_characters", "name_characters");
    // Both the name and its key come from checkName, so the typed text itself is not passed on to
    // the store.
    switch (rename(request.db, request.player.id, check.name, check.key)) {
    case RenameResult::done:
        return request.confirm("name_done");
    case RenameResult::taken:
        return request.refuse("name_taken", "name_taken");
    case RenameResult::alreadyChanged:
        return request.refuse("name_changed", "name_changed");
    // Leaves the switch for the busy answer at the end, the one result here that says nothing
    // about the name.
    case RenameResult::failed:
        break;
    }
    return request.refuse(refusal::busy, "refuse_busy");
}

} // namespace server
