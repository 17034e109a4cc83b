#include "server/db/Migrations.h"

#include "server/db/Database.h"

#include <string_view>

namespace server::db {

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> list = {
        {1, R"sql(
CREATE TABLE players (
    id           @ID@,
    uuid         TEXT   NOT NULL UNIQUE,
    username     TEXT   NOT NULL,
    name_key     TEXT   NOT NULL UNIQUE,
    user_char    BIGINT NOT NULL DEFAULT 0,
    name_changed BIGINT NOT NULL DEFAULT 0,
    point        BIGINT NOT NULL DEFAULT 0,
    created_at   BIGINT NOT NULL
);
)sql"},
        // Matches, invitations, friends, and the player's match figures. A player's figures are kept
        // on the player (raised once when a match ends) so that profiles and leaderboards read one
        // row; each `*_at` is when that figure last rose, which breaks ties on the leaderboards
        // (who reached it first ranks higher).
        {2, R"sql(
ALTER TABLE players ADD COLUMN is_bot BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN played BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN win_count BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN bronze_wins BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN silver_wins BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN gold_wins BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN allstar_wins BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN point_at BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN bronze_at BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN silver_at BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN gold_at BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN allstar_at BIGINT NOT NULL DEFAULT 0;

-- state: 0 waiting for an opponent, 1 both sides in, 2 ended, 3 expired.
-- winner_seat: 1 or 2, 0 a draw, NULL not decided.
CREATE TABLE matches (
    id          @ID@,
    game_type   BIGINT NOT NULL,
    scenes      TEXT   NOT NULL,
    state       BIGINT NOT NULL DEFAULT 0,
    event_id    BIGINT,
    created_at  BIGINT NOT NULL,
    joined_at   BIGINT,
    expires_at  BIGINT NOT NULL,
    ended_at    BIGINT,
    winner_seat BIGINT
);
CREATE INDEX matches_by_state ON matches (state, game_type, id);

-- One row per side: seat 1 opened the match, seat 2 joined it. The result fields stay NULL until
-- that side reports; `told` is 1 once the player was notified of this match.
CREATE TABLE match_sides (
    match_id    BIGINT NOT NULL REFERENCES matches (id),
    seat        BIGINT NOT NULL,
    player_id   BIGINT NOT NULL REFERENCES players (id),
    started_at  BIGINT,
    score       BIGINT,
    shots       BIGINT,
    play_time   BIGINT,
    reported_at BIGINT,
    told        BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (match_id, seat),
    UNIQUE (match_id, player_id)
);
CREATE INDEX match_sides_by_player ON match_sides (player_id, match_id);

CREATE TABLE invites (
    id          @ID@,
    from_player BIGINT NOT NULL REFERENCES players (id),
    to_player   BIGINT NOT NULL REFERENCES players (id),
    created_at  BIGINT NOT NULL,
    UNIQUE (from_player, to_player)
);
CREATE INDEX invites_by_receiver ON invites (to_player, id);

CREATE TABLE friends (
    id         @ID@,
    player_id  BIGINT NOT NULL REFERENCES players (id),
    friend_id  BIGINT NOT NULL REFERENCES players (id),
    created_at BIGINT NOT NULL,
    UNIQUE (player_id, friend_id)
);
)sql"},
        // Events: one row per player and event run (an instance id of the schedule), and the two
        // teams' totals of a team event. `played` counts the games the player opened (the quota),
        // `reported` the reports that raised `best` (never more than games opened); `best_at` breaks
        // ties in the standings (who reached the score first ranks higher).
        {3, R"sql(
CREATE TABLE event_scores (
    id          @ID@,
    instance_id BIGINT NOT NULL,
    player_id   BIGINT NOT NULL REFERENCES players (id),
    flag        BIGINT NOT NULL DEFAULT 0,
    best        BIGINT NOT NULL DEFAULT 0,
    best_at     BIGINT NOT NULL DEFAULT 0,
    played      BIGINT NOT NULL DEFAULT 0,
    reported    BIGINT NOT NULL DEFAULT 0,
    UNIQUE (instance_id, player_id)
);
CREATE INDEX event_scores_by_rank ON event_scores (instance_id, best DESC, best_at, player_id);

CREATE TABLE event_teams (
    instance_id BIGINT NOT NULL,
    flag        BIGINT NOT NULL,
    total       BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (instance_id, flag)
);
)sql"},
        // The leaderboards' orders: people only, by the figure, then who reached it first, then id.
        {4, R"sql(
CREATE INDEX players_by_bronze ON players (is_bot, bronze_wins DESC, bronze_at, id);
CREATE INDEX players_by_silver ON players (is_bot, silver_wins DESC, silver_at, id);
CREATE INDEX players_by_gold ON players (is_bot, gold_wins DESC, gold_at, id);
CREATE INDEX players_by_allstar ON players (is_bot, allstar_wins DESC, allstar_at, id);
CREATE INDEX players_by_point ON players (is_bot, point DESC, point_at, id);
)sql"},
    };
    return list;
}

std::string schemaText(const char* sql, const Database& db) {
    std::string text = sql;
    constexpr std::string_view token = "@ID@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), db.idColumn());
    return text;
}

} // namespace server::db
