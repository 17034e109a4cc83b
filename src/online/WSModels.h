#pragma once
// What the game web service answers: every reply is an envelope of "data" (the operation's model)
// and "error" (an ErrorModel). Member names are the JSON names. A member the reply lacks keeps its
// default; a reply that is not JSON, or holds a member of the wrong type, reads as unreadable and
// is treated like a failed transfer by the request cycle, never half-read.
#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <vector>

struct ErrorModel {
    std::optional<std::string> title;
    // Present (even empty) marks the whole reply as failed.
    std::optional<std::string> message;
    std::optional<std::string> btnText;
    std::optional<std::string> action;
    std::optional<std::string> errCode;

    bool failed() const { return message.has_value(); }
    bool is(const char* code) const { return errCode && *errCode == code; }
};

struct SuccessModel {
    int result = 0;
    std::optional<std::string> message;
};

struct MainModel {
    int id = 0;
    std::optional<std::string> username;
    int played = 0;
    int winCount = 0;
    int point = 0;
    int bronzeWinCount = 0;
    int silverWinCount = 0;
    int goldWinCount = 0;
    int allstarWinCount = 0;
    int myGamesCount = 0;
    bool uChanged = false;
    int userChar = 0;
    bool hasEvent = false;
};

struct MyGamesModel {
    int id = 0;
    int gameType = 0;
    std::optional<std::string> gameTitle;
    std::optional<std::string> gameScore;
    std::optional<std::string> gameScene;
    int gameResult = 0;
    int userChar = 0;
};

struct MyGamesTypeModel {
    std::vector<MyGamesModel> active;
    std::vector<MyGamesModel> end;
    std::vector<MyGamesModel> invite;
};

struct GameEndModel {
    int youScore = 0;
    int youShootCount = 0;
    int rivalScore = 0;
    int rivalShootCount = 0;
    bool isRivalWaiting = false;
    bool youWin = false;
};

struct FriendsModel {
    int id = 0;
    int userId = 0;
    std::optional<std::string> username;
    int userChar = 0;
};

struct LeaderboardModel {
    int rank = 0;
    std::optional<std::string> username;
    int score = 0;
    int userChar = 0;
};

struct EventScore {
    int id = 0;
    int flag = 0;
    int score1 = 0;
    int score2 = 0;
    int lastRank = 0;
    int lastCup = 0;
    int rank1Count = 0;
    int rank2Count = 0;
    int rank3Count = 0;
};

struct EventModel {
    int id = 0;
    std::optional<std::string> name;
    std::optional<std::string> scenes;
    int gameType = 0;
    bool eventRun = false;
    bool eventActive = false;
    float repeatTime = 0;
    int eventLeftScore = 0;
    int eventFlagWin = 0;
    int eventFlagScore1 = 0;
    int eventFlagScore2 = 0;
    EventScore score;
    int timeLeft = 0;
};

struct EventLeaderboardModel {
    int rank = 0;
    std::optional<std::string> username;
    int score = 0;
    int userChar = 0;
    int flag = 0;
    int winnerCount = 0;
};

struct NotificationModel {
    bool show = false;
    int id = 0;
    std::optional<std::string> message;
    int gameType = 0;
    float repeatTime = 0;
    int userChar = 0;
};

QE_JSON_MODEL(ErrorModel, title, message, btnText, action, errCode)
QE_JSON_MODEL(SuccessModel, result, message)
QE_JSON_MODEL(MainModel, id, username, played, winCount, point, bronzeWinCount, silverWinCount, goldWinCount,
              allstarWinCount, myGamesCount, uChanged, userChar, hasEvent)
QE_JSON_MODEL(MyGamesModel, id, gameType, gameTitle, gameScore, gameScene, gameResult, userChar)
QE_JSON_MODEL(MyGamesTypeModel, active, end, invite)
QE_JSON_MODEL(GameEndModel, youScore, youShootCount, rivalScore, rivalShootCount, isRivalWaiting, youWin)
QE_JSON_MODEL(FriendsModel, id, userId, username, userChar)
QE_JSON_MODEL(LeaderboardModel, rank, username, score, userChar)
QE_JSON_MODEL(EventScore, id, flag, score1, score2, lastRank, lastCup, rank1Count, rank2Count, rank3Count)
QE_JSON_MODEL(EventModel, id, name, scenes, gameType, eventRun, eventActive, repeatTime, eventLeftScore,
              eventFlagWin, eventFlagScore1, eventFlagScore2, score, timeLeft)
QE_JSON_MODEL(EventLeaderboardModel, rank, username, score, userChar, flag, winnerCount)
QE_JSON_MODEL(NotificationModel, show, id, message, gameType, repeatTime, userChar)

// One reply: `data` and `error`. `readable` is false when the body was not JSON or had a member of
// the wrong type; the fields are then all defaults.
template <class Data> struct WSEnvelope {
    Data data{};
    ErrorModel error;
    bool readable = false;

    static WSEnvelope CreateFromJSON(const std::string& text) {
        WSEnvelope e;
        e.readable = qe::fromJsonTextExact(text, e);
        return e;
    }
};

template <class Data> void qeReadJsonModel(const qe::Json& in, WSEnvelope<Data>& out) {
    qe::readMember(in, "data", out.data);
    qe::readMember(in, "error", out.error);
}

using BaseMainModel = WSEnvelope<MainModel>;
using BaseMyGamesModel = WSEnvelope<MyGamesTypeModel>;
using BaseSuccessModel = WSEnvelope<SuccessModel>;
using BaseGameEndModel = WSEnvelope<GameEndModel>;
using BaseFriendsModel = WSEnvelope<std::vector<FriendsModel>>;
using BaseLeaderboardModel = WSEnvelope<std::vector<LeaderboardModel>>;
using BaseEventModel = WSEnvelope<std::vector<EventModel>>;
using BaseEventLeaderboardModel = WSEnvelope<std::vector<EventLeaderboardModel>>;
using BaseNotificationModel = WSEnvelope<NotificationModel>;
