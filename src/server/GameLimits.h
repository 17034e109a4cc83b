#pragma once
// What real games can add up to, for refusing results no game could give: the most throws one game
// allows and the score ceiling of each catalogue game, read from content/game_ceilings.json (kept
// beside the catalogue; how its numbers were found is written in the file).
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct GameLimits {
    long long shotsPerGame = 0;
    std::vector<long long> ceilings; // by catalogue index

    // False with the reason when the file is missing or any row is not a game's ceiling.
    bool load(const std::string& path, std::string& error);
    // The most the games of `scenes` (catalogue indexes joined by "-") can score together; -1 when
    // the text names a game the table lacks.
    long long scoreCeiling(std::string_view scenes) const;
    // The most throws the games of `scenes` allow together; -1 as above.
    long long shotCeiling(std::string_view scenes) const;

private:
    // The catalogue indexes of `scenes`; false when one is not a number in the table.
    bool games(std::string_view scenes, std::vector<size_t>& out) const;
};

} // namespace server
