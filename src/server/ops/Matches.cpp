// Matches: random pairing by cup, invitations, My games, bot opponents and notifications.
#include "server/store/Matches.h"
#include "server/Text.h"
#include "server/ops/Ops.h"
#include "server/store/Bots.h"
#include "server/store/MyGames.h"
#include "server/store/Pairing.h"
#include "server/store/Results.h"

#include <iostream>
#include <mutex>

namespace server {

using db::Mode;
using db::Outcome;
using db::Tx;

namespace {

// The text of `key` with `mark` replaced by `value` (a name or a number the message names).
std::string filled(const Request& request, const std::string& key, std::string_view mark,
                   const std::string& value) {
    // text() returns a reference into the dictionary, so a copy is edited and the shared text
    // stays as it was. Only the first mark is replaced, and a text without the mark comes back
    // unchanged. For example, "Need {points}" with the value "500" becomes "Need 500".
    std::string text = request.text(key);
    size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

Envelope busy(const Request& request) {
    return request.refuse(refusal::busy, "refuse_busy");
}

// Points a player needs before asking for a cup.
long long cupThreshold(const ServerConfig& config, int gameType) {
    // A type not named here, bronze among them, needs 0 points.
    switch (gameType) {
    case matchType::silver:
        return config.silverPoints;
    case matchType::gold:
        return config.goldPoints;
    case matchType::allstar:
        return config.allstarPoints;
    default:
        return 0;
    }
}

// Returns null when the roster can't be had, which joinDueBots takes as "no bots" rather than as
// an error.
const BotRoster* roster(const Request& request) {
    std::string error;
    const BotRoster* bots = botRoster(request.config.contentDir, error);
    if (!bots) {
        // The flag is static, so the reason is printed once per process, however many requests
        // come through here without a roster.
        static std::once_flag told;
        std::call_once(told, [&] { std::cerr << "quindle-server: no bot opponents: " << error << "\n"; });
    }
    return bots;
}

// A bot joins each of the player's random matches that nobody joined within the bot wait. Nothing
// is kept in memory: any request of the waiting player that looks at their matches applies it.
bool joinDueBots(Request& request) {
    const BotRoster* bots = roster(request);
    // Without a roster, waiting matches simply go on waiting. Returning false would make callers
    // such as wsMyGames answer busy.
    if (!bots) return true;
    // The latest opening time that counts as waited long enough: with now at 1000 and a wait of 60
    // seconds it is 940.
    long long openedBy = request.now - request.config.botWaitSeconds;
    bool due = false;
    // A cheap look first: polls are frequent and mostly find nothing due, so the write transaction
    // is opened only when botDue says so. joinBots then gets the same player and cut-off, not a
    // list of matches from this read.
    if (request.db.transact(Mode::read, [&](Tx& tx) {
            due = botDue(tx, request.player.id, openedBy);
            return tx.ok();
        }) != Outcome::committed)
        return false;
    if (!due) return true;
    std::mt19937_64 random(request.drawSeed);
    return request.db.transact(Mode::write, [&](Tx& tx) {
        // Seeding inside the body makes each run of it start from the same draws, however often
        // transact calls it.
        random.seed(request.drawSeed);
        // A negative result makes the body return false, so the caller sees a failure. Zero bots
        // joined still counts as success.
        return joinBots(tx, random, *bots, request.player.id, openedBy, request.now,
                        request.config.matchTimeLimitSeconds) >= 0;
    }) == Outcome::committed;
}

qe::Json rowJson(const Request& request, const MyGameRow& row) {
    // An empty gameTitle is replaced by the event title in the player's language; other rows keep
    // their own title.
    return qe::Json{
        {"id", row.id},
        {"gameType", row.gameType},
        {"gameTitle", row.gameTitle.empty() ? request.text("mygames_event_title") : row.gameTitle},
        {"gameScore", row.gameScore},
        {"gameScene", row.gameScene},
        {"gameResult", row.gameResult},
        {"userChar", row.userChar},
    };
}

qe::Json listJson(const Request& request, const std::vector<MyGameRow>& rows) {
    qe::Json list = qe::Json::array();
    for (const MyGameRow& row : rows)
        list.push_back(rowJson(request, row));
    return list;
}

// Both ways of inviting, by typed name and from the friend list, answer through here, so the same
// result reads the same in each. failed falls through to busy.
Envelope inviteReply(const Request& request, InviteResult result) {
    switch (result) {
    case InviteResult::sent:
        return request.confirm("invite_sent");
    case InviteResult::unknown:
        return request.refuse("invite_unknown", "invite_unknown");
    case InviteResult::self:
        return request.refuse("invite_self", "invite_self");
    case InviteResult::twice:
        return request.refuse("invite_twice", "invite_twice");
    case InviteResult::pending:
        return request.refuse("invite_pending", "invite_pending");
    case InviteResult::limit:
        return request.refuse("invite_limit", "invite_limit");
    case InviteResult::failed:
        break;
    }
    return busy(request);
}

} // namespace

// Bots join and expired matches are settled before counting, so the badge reflects both changes.
// Each step is a transaction of its own: if a later one fails, the earlier ones stay done. count
// is meaningful only when this returns true.
bool myGamesBadge(Request& request, int& count) {
    if (!joinDueBots(request)) return false;
    if (!settleExpiredMatches(request.db, request.player.id, request.now, request.config)) return false;
    return request.db.transact(Mode::read, [&](Tx& tx) {
        return myGamesCount(tx, request.player.id, request.now, count);
    }) == Outcome::committed;
}

Envelope wsNewGame(Request& request) {
    long long gameType = 0, point = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "gameType", gameType))) return *refused;
    // "point" is the player's total as the game last saw it; the service's own figure decides.
    if (auto refused = fieldRefusal(request, intField(request.form, "point", point))) return *refused;
    // Checked while still 64 bits wide, so that a huge number can't wrap into a valid cup in the
    // cast below.
    if (gameType < matchType::bronze || gameType > matchType::allstar)
        return request.refuse("game_type", "game_type_refused");
    const int type = static_cast<int>(gameType);
    long long needed = cupThreshold(request.config, type);
    // Having exactly the points needed is enough: with a threshold of 500, a player with 499 is
    // refused and one with 500 goes on.
    if (request.player.point < needed) {
        Envelope e = request.refuse("cup_locked", "cup_locked");
        // refuse() has already filled the message with the raw text, mark included, so it is
        // overwritten with the version that names the number.
        e.error->message = filled(request, "cup_locked", "{points}", std::to_string(needed));
        return e;
    }
    // Declared outside the body because the reply is built from it after the commit. The body
    // assigns it whole, so a second run would leave nothing of the first.
    PairingResult paired;
    std::mt19937_64 random;
    Outcome outcome = request.db.transact(Mode::write, [&](Tx& tx) {
        random.seed(request.drawSeed);
        paired = pairOrOpen(tx, random, request.player.id, type, request.now,
                            request.config.matchTimeLimitSeconds);
        // A failed pairing returns false and so ends in the busy reply below. The failed case in
        // the switch only completes the enum.
        return paired.outcome != Pairing::failed;
    });
    if (outcome != Outcome::committed) return busy(request);
    // Result 1 only when the match can be played now (the game then offers My games).
    switch (paired.outcome) {
    case Pairing::joined:
        return Envelope::success(
            SuccessModel{1, filled(request, "newgame_paired", "{name}", paired.rivalName)});
    case Pairing::opened:
        return Envelope::success(SuccessModel{0, request.text("newgame_waiting")});
    case Pairing::waiting:
        return Envelope::success(SuccessModel{0, request.text("newgame_still_waiting")});
    case Pairing::failed:
        break;
    }
    return busy(request);
}

Envelope wsGameInvite(Request& request) {
    const std::string* typed = request.form.find("username");
    if (!typed) return request.refuse(refusal::missing, "refuse_missing");
    NameCheck check = checkName(*typed);
    // A name that breaks the naming rules can't belong to a player, so it gets the same answer as
    // an unknown one, without a query.
    if (check.problem != NameProblem::none) return inviteReply(request, InviteResult::unknown);
    long long to = 0;
    if (request.db.transact(Mode::read, [&](Tx& tx) {
            db::Rows r = tx.query("SELECT id FROM players WHERE name_key = ?", {check.key});
            // 0 stands for "no such player". An empty result also comes from a query that failed,
            // and tx.ok() tells the two apart: failure answers busy, a missing row answers
            // unknown.
            to = r.empty() ? 0 : r.integer(0, 0);
            return tx.ok();
        }) != Outcome::committed)
        return busy(request);
    if (!to) return inviteReply(request, InviteResult::unknown);
    return inviteReply(request, invite(request.db, request.player.id, to, request.now));
}

Envelope wsFriendInvate(Request& request) {
    long long to = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "user2Id", to))) return *refused;
    // "username" and "userChar2" only repeat what the friend list showed; the stored player counts.
    if (to == request.player.id) return inviteReply(request, InviteResult::self);
    bool friends = false;
    if (request.db.transact(Mode::read, [&](Tx& tx) {
            // Only the row from this player to the other is looked for; a row in the opposite
            // direction alone does not count.
            friends = !tx.query("SELECT friend_id FROM friends WHERE player_id = ? AND friend_id = ?",
                                {request.player.id, to})
                           .empty();
            return tx.ok();
        }) != Outcome::committed)
        return busy(request);
    if (!friends) return request.refuse("not_friend", "invite_not_friend");
    return inviteReply(request, invite(request.db, request.player.id, to, request.now));
}

Envelope wsGameInviteAnswer(Request& request) {
    long long id = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "id", id))) return *refused;
    const std::string* answer = request.form.find("answer");
    if (!answer) return request.refuse(refusal::missing, "refuse_missing");
    // The match is exact, so "a" or an empty answer is refused. Past this point anything other
    // than "A" means a rejection.
    if (*answer != "A" && *answer != "R") return request.refuse("answer", "answer_refused");
    // Scenes are drawn for either answer, and answerInvite receives them with a flag saying
    // whether the player accepted. The seed is the request's own, so the draw is fixed for this
    // request.
    std::mt19937_64 random(request.drawSeed);
    std::string scenes = drawScenes(random);
    switch (answerInvite(request.db, request.player.id, id, *answer == "A", scenes, request.now,
                         request.config.matchTimeLimitSeconds)) {
    case AnswerResult::accepted:
        return request.confirm("invite_accepted");
    case AnswerResult::rejected:
        return request.confirm("invite_rejected");
    case AnswerResult::gone:
        return request.refuse("invite_gone", "invite_gone");
    case AnswerResult::failed:
        break;
    }
    return busy(request);
}

Envelope wsMyGames(Request& request) {
    // Bots join and expired matches are settled before the lists are read, so all three lists show
    // the state after those changes.
    if (!joinDueBots(request)) return busy(request);
    if (!settleExpiredMatches(request.db, request.player.id, request.now, request.config))
        return busy(request);
    MyGames games;
    if (request.db.transact(Mode::read, [&](Tx& tx) {
            return readMyGames(tx, request.player.id, request.now, games);
        }) != Outcome::committed)
        return busy(request);
    // The game counts a listed match as told (it raises its notification marker past it); an event
    // match nobody has joined yet still has its rival's arrival to tell.
    std::vector<long long> untold;
    // Only active matches are gathered. Rows already told are skipped, which leaves the list empty
    // on most repeat visits and saves the write below.
    for (const MyGameRow& row : games.active)
        if (!row.told && row.hasRival) untold.push_back(row.id);
    // If marking fails the lists are not sent, so the player is not shown matches that stay
    // recorded as untold.
    if (!untold.empty() && request.db.transact(Mode::write, [&](Tx& tx) {
            return markTold(tx, request.player.id, untold);
        }) != Outcome::committed)
        return busy(request);
    return Envelope::success(qe::Json{
        {"active", listJson(request, games.active)},
        {"end", listJson(request, games.ended)},
        {"invite", listJson(request, games.invites)},
    });
}

Envelope wsNotification(Request& request) {
    long long userId = 0, after = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "userId", userId))) return *refused;
    if (auto refused = fieldRefusal(request, intField(request.form, "id", after))) return *refused;
    // Only the signing player's own notifications: the id is checked, not trusted.
    if (userId != request.player.id) return request.refuse("user", "refuse_user");
    // Runs before the search for news, so a bot that joins during this very poll can be announced
    // by it.
    if (!joinDueBots(request)) return busy(request);
    Notice notice;
    if (request.db.transact(Mode::read, [&](Tx& tx) {
            return newestUntold(tx, request.player.id, notice);
        }) != Outcome::committed)
        return busy(request);
    bool show = false;
    // A matchId of 0 means no news, and the write is skipped. show comes from tellOnce inside the
    // write transaction, not from the earlier read: when it gives false, the transaction still
    // commits and the reply stays quiet.
    if (notice.matchId && request.db.transact(Mode::write, [&](Tx& tx) {
            show = tellOnce(tx, request.player.id, notice.matchId);
            return tx.ok();
        }) != Outcome::committed)
        return busy(request);
    // Without news the marker comes back as it was sent: after at 41 returns id 41, while a shown
    // match 57 returns 57. Match type and rival fall back to 0, so an unshown notice doesn't leak
    // into the reply.
    qe::Json data{
        {"show", show},
        {"id", show ? notice.matchId : after}, // the game sends its marker back with the next poll
        {"message", ""},
        {"gameType", show ? notice.gameType : 0},
        {"userChar", show ? notice.rivalChar : 0},
        {"repeatTime", request.config.notificationRepeatSeconds},
    };
    if (show) {
        // A friendly match is announced as an accepted invitation, any other as a rival joining.
        // Both texts take the rival's name.
        const char* key = notice.gameType == matchType::friendly ? "notify_accepted" : "notify_joined";
        data["message"] = filled(request, key, "{name}", notice.rivalName);
    }
    return Envelope::success(std::move(data));
}

} // namespace server
