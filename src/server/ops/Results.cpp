// Playing a match to its result: the start of a side, its reported totals, the end of the match.
#include "server/store/Results.h"
#include "server/ops/Ops.h"

namespace server {

namespace {

qe::Json gameEndModel(const GameEndView& v) {
    return {{"youScore", v.youScore},
            {"youShootCount", v.youShootCount},
            {"rivalScore", v.rivalScore},
            {"rivalShootCount", v.rivalShootCount},
            {"isRivalWaiting", v.isRivalWaiting},
            {"youWin", v.youWin}};
}

} // namespace

// Every result but failed returns from inside the switch; failed falls out of it to the shared
// busy answer.
Envelope wsGameStart(Request& request) {
    long long id = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "id", id))) return *refused;
    switch (startSide(request.db, request.player.id, id, request.now, request.config)) {
    case StartResult::started:
        return request.confirm("match_started");
    case StartResult::unknown:
        return request.refuse("match_unknown", "match_unknown");
    case StartResult::over:
        return request.refuse("match_over", "match_over");
    case StartResult::failed:
        break;
    }
    return request.refuse(refusal::busy, "refuse_busy");
}

Envelope wsGameEnd(Request& request) {
    ResultReport report;
    report.playerId = request.player.id;
    report.now = request.now;
    // Each form field is paired with the place its number goes. The fields are read in this order
    // and the first bad one ends the request, so a wrong id is reported before a wrong score. All
    // four targets must stay long long, because a braced list needs elements of one type.
    for (auto [name, value] :
         {std::pair{"id", &report.matchId}, std::pair{"score", &report.totals.score},
          std::pair{"shootcount", &report.totals.shots}, std::pair{"time", &report.totals.time}})
        if (auto refused = fieldRefusal(request, intField(request.form, name, *value))) return *refused;
    // Zero is accepted: a side may end with no score and no shots. A single -1 among the three
    // refuses the whole report before the database is touched.
    if (report.totals.score < 0 || report.totals.shots < 0 || report.totals.time < 0)
        return request.refuse("result_negative", "result_implausible");
    static const GameLimits none; // no table: no result can be checked, so none is taken
    GameEndView view;
    switch (reportResult(request.db, report, request.limits ? *request.limits : none, request.config, view)) {
    case ReportResult::stored:
    // A repeated report gets the same success answer as a stored one, so a client that never
    // received the first answer can send the report again and still see the end of the match.
    case ReportResult::repeated:
        return Envelope::success(gameEndModel(view));
    case ReportResult::unknown:
        return request.refuse("match_unknown", "match_unknown");
    case ReportResult::notStarted:
        return request.refuse("match_not_started", "match_not_started");
    case ReportResult::over:
        return request.refuse("match_over", "match_over");
    case ReportResult::different:
        return request.refuse("result_different", "result_different");
    // The first argument tells this case and the next two apart, while the second is the one
    // already used for negative totals.
    case ReportResult::tooSoon:
        return request.refuse("result_soon", "result_implausible");
    case ReportResult::tooManyShots:
        return request.refuse("result_shots", "result_implausible");
    case ReportResult::tooHigh:
        return request.refuse("result_score", "result_implausible");
    case ReportResult::failed:
        break;
    }
    return request.refuse(refusal::busy, "refuse_busy");
}

} // namespace server
