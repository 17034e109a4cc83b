#pragma once
// What an operation's handler gets and gives. The service has already read the form, checked the
// request key and the client's version, and found (or made) the player, so a handler only does its
// own work: read its fields, ask the database, answer with an envelope. Each group of operations has
// its own file (Profile.cpp, ...); Operations.cpp lists them all in one table.
#include "server/Config.h"
#include "server/Dictionary.h"
#include "server/EventSchedule.h"
#include "server/Form.h"
#include "server/GameLimits.h"
#include "server/Reply.h"
#include "server/db/Database.h"
#include "server/store/Players.h"

#include <string>
#include <string_view>
#include <vector>

namespace server {

struct Request {
    std::string_view operation;
    const Form& form;
    Language language;
    Player player;
    db::Database& db;
    const Dictionary& texts;
    const ServerConfig& config;
    long long now = 0;               // seconds since the epoch, one reading for the whole request
    unsigned long long drawSeed = 0; // seeds this request's random draws (games, bots)
    // The service's event schedule (set for every request).
    const EventSchedule* events = nullptr;

    // What real games can score and throw.
    const GameLimits* limits = nullptr;

    const std::string& text(const std::string& key) const { return texts.text(language, key); }
    // A refusal the player reads: the service's error title and the text of `messageKey`.
    Envelope refuse(std::string errCode, const std::string& messageKey) const;
    Envelope confirm(const std::string& messageKey) const;
};

// The standard refusals, shared by every operation.
namespace refusal {
inline constexpr const char* form = "form";       // the body is no acceptable form
inline constexpr const char* key = "key";         // the request key does not match
inline constexpr const char* missing = "missing"; // a field the operation needs is not there
inline constexpr const char* number = "number";   // a number field is not a decimal integer that fits
inline constexpr const char* busy = "busy";       // the database failed or timed out
inline constexpr const char* update = "99";       // the client is older than the service allows
} // namespace refusal

enum class FieldRead { ok, missing, bad };
// A decimal integer field ("-12", no '+', no spaces, no overflow of 64 bits).
FieldRead intField(const Form& form, std::string_view name, long long& out);
// The refusal for a field that did not read, or nullopt when it did.
std::optional<Envelope> fieldRefusal(const Request& request, FieldRead read);

using Handler = Envelope (*)(Request&);

struct Operation {
    std::string_view name;
    Handler handler;
};

const std::vector<Operation>& operations();
const Operation* findOperation(std::string_view name);

// Profile, avatars and user name (Profile.cpp).
Envelope wsMain(Request& request);
Envelope wsNewChar(Request& request);
Envelope wsSettings(Request& request);

// Matches: random pairing, invitations, My games, bot opponents, notifications (Matches.cpp).
Envelope wsNewGame(Request& request);
Envelope wsGameInvite(Request& request);
Envelope wsFriendInvate(Request& request);
Envelope wsGameInviteAnswer(Request& request);
Envelope wsMyGames(Request& request);
Envelope wsNotification(Request& request);
// The My games badge: matches waiting for the player's play plus invitations, after a bot has
// joined the player's random matches that waited too long. False when the database failed.
bool myGamesBadge(Request& request, int& count);
// Timed events: the list, event games, results, team flags, standings (Events.cpp).
Envelope wsEvent(Request& request);
Envelope wsEventGame(Request& request);
Envelope wsEventNewGame(Request& request);
Envelope wsEventGameEnd(Request& request);
Envelope wsEventSetUserFlag(Request& request);
Envelope wsEventLeaderboard(Request& request);
// Match results (Results.cpp), friends (Friends.cpp), leaderboards (Leaderboards.cpp).
Envelope wsGameStart(Request& request);
Envelope wsGameEnd(Request& request);
Envelope wsFriendlist(Request& request);
Envelope wsFriendSearch(Request& request);
Envelope wsFriendAdd(Request& request);
Envelope wsFriendRemove(Request& request);
Envelope wsLeaderboard(Request& request);

} // namespace server
