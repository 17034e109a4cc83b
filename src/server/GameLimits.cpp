/*
 * Loads a table of score ceilings from a JSON file, then answers how many points or throws a
 * dash-joined list of games can reach at most. Both queries turn the text into table indexes
 * through games() and pass its refusal on as -1. Until load() has filled the table no index is in
 * range, so they refuse every list.
 */
#include "server/GameLimits.h"

#include "platform/file/TextFile.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"

namespace server {

namespace {

constexpr size_t maxFileBytes = 64 * 1024;

bool positiveInteger(const qe::Json& object, const char* name) {
    return object.contains(name) && object[name].is_number_integer() && object[name].get<long long>() > 0;
}

} // namespace

bool GameLimits::load(const std::string& path, std::string& error) {
    std::string text;
    if (!qe::readTextFile(path, text, error, maxFileBytes)) {
        error = "cannot read the game ceilings " + path + ": " + error;
        return false;
    }
    qe::Json json;
    std::string reason;
    if (!qe::parseJson(text, json, &reason)) {
        error = path + ": " + reason;
        return false;
    }
    if (!json.is_object() || !positiveInteger(json, "shotsPerGame") || !json.contains("games") ||
        !json["games"].is_array() || json["games"].empty()) {
        error = path + ": needs \"shotsPerGame\" (a positive integer) and a \"games\" list";
        return false;
    }
    const qe::Json& rows = json["games"];
    std::vector<long long> read(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const qe::Json& row = rows[i];
        // A row's "index" must equal its position, so a missing, repeated or reordered row is
        // refused and the position can serve as the catalogue index.
        if (!row.is_object() || !row.contains("index") || !row["index"].is_number_integer() ||
            row["index"].get<long long>() != static_cast<long long>(i) || !positiveInteger(row, "ceiling")) {
            error = path + ": games row " + std::to_string(i) + " needs \"index\" " + std::to_string(i) +
                    " and a positive \"ceiling\"";
            return false;
        }
        read[i] = row["ceiling"].get<long long>();
    }
    // Assigned only once every row has passed, so a failed load leaves the earlier limits
    // untouched.
    shotsPerGame = json["shotsPerGame"].get<long long>();
    ceilings = std::move(read);
    return true;
}

// On false, `out` may still hold the indexes read before the bad piece.
bool GameLimits::games(std::string_view scenes, std::vector<size_t>& out) const {
    out.clear();
    size_t start = 0;
    // With "0-2", start goes 0, 2, 4 and the loop ends; `<=` also passes the empty piece after a
    // trailing dash to parseInt.
    while (start <= scenes.size()) {
        size_t end = scenes.find('-', start);
        if (end == std::string_view::npos) end = scenes.size();
        long long index = 0;
        if (!qe::parseInt(scenes.substr(start, end - start), index) || index < 0 ||
            index >= static_cast<long long>(ceilings.size()))
            return false;
        out.push_back(static_cast<size_t>(index));
        start = end + 1;
    }
    return true;
}

long long GameLimits::scoreCeiling(std::string_view scenes) const {
    std::vector<size_t> list;
    if (!games(scenes, list)) return -1;
    long long sum = 0;
    // A game listed twice counts twice: "1-1" with a ceiling of 300 gives 600.
    for (size_t game : list)
        sum += ceilings[game];
    return sum;
}

long long GameLimits::shotCeiling(std::string_view scenes) const {
    std::vector<size_t> list;
    if (!games(scenes, list)) return -1;
    return shotsPerGame * static_cast<long long>(list.size());
}

} // namespace server
