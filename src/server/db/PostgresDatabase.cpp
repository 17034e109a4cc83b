#include "server/db/PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server::db {
namespace {

// Enough for every I/O thread of a big machine, few enough that several servers fit under the
// database's connection limit.
constexpr size_t maxConnections = 32;
// A collision runs the transaction again, this many times in all: enough that a burst of hundreds
// of players pairing at once all get through (each try waits a little longer, see pause).
constexpr int maxAttempts = 60;
// Any constant: the key of the lock that lets one server at a time migrate.
const char* const migrationLockSql = "SELECT pg_advisory_xact_lock(7165726)";
const char* const beginWriteSql = "BEGIN ISOLATION LEVEL SERIALIZABLE";
const char* const beginReadSql = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
// The migrations wait for the lock before they look: only a fresh view per statement sees what the
// server that held the lock before has just made.
const char* const beginMigrationSql = "BEGIN ISOLATION LEVEL READ COMMITTED";

constexpr unsigned boolOid = 16;
constexpr unsigned int8Oid = 20;
constexpr unsigned float4Oid = 700;
constexpr unsigned float8Oid = 701;
constexpr unsigned numericOid = 1700;

// libpq's message on one line.
std::string trimmed(const char* message) {
    std::string text = message ? message : "";
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void logError(std::string_view what, const std::string& message) {
    std::fprintf(stderr, "database: %.*s: %s\n", static_cast<int>(what.size()), what.data(), message.c_str());
}

// What a failed statement means to the caller. A statement cut off by a broken connection collides
// too: nothing was committed, so running the transaction again on a new connection is safe.
Status statusOf(PGconn* conn, const PGresult* result, std::string_view what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 ||
                  std::strcmp(state, "23505") == 0))
        return Status::conflict;
    if (PQstatus(conn) == CONNECTION_BAD) {
        logError(what, "the connection broke: " + trimmed(PQerrorMessage(conn)));
        return Status::conflict;
    }
    // One line: the primary message and its SQLSTATE (the full text has the statement again).
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    logError(what, primary ? std::string(primary) + " (" + (state ? state : "?") + ")"
                           : trimmed(PQerrorMessage(conn)));
    return Status::failed;
}

// The rewritten texts, made once per statement text and shared by every connection.
class PlaceholderCache {
public:
    const std::string& of(const char* sql) {
        std::lock_guard lock(mutex_);
        auto it = texts_.find(sql);
        if (it == texts_.end()) it = texts_.emplace(sql, numberedPlaceholders(sql)).first;
        return it->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const char*, std::string> texts_;
};

void ignoreNotice(void*, const char*) {} // "already exists, skipping" and the like

struct Connection {
    PGconn* conn = nullptr;
    // Prepared on this connection, by the SQL text's address (the texts are the program's constants).
    std::unordered_map<const char*, std::string> prepared;

    ~Connection() {
        if (conn) PQfinish(conn);
    }

    bool usable() const { return conn && PQstatus(conn) == CONNECTION_OK; }

    // A new session (the old one is dropped whatever state it was left in): the statements prepared
    // on the old one are gone with it.
    bool open(const std::string& url) {
        prepared.clear();
        if (conn) PQfinish(conn);
        conn = PQconnectdb(url.c_str());
        if (!usable()) return false;
        PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
        return true;
    }

    // A command with no rows and no parameters (BEGIN, COMMIT, ROLLBACK, the migrations' scripts).
    Status command(const char* sql, std::string_view what) {
        PGresult* r = PQexec(conn, sql);
        Status s = Status::ok;
        ExecStatusType type = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (type != PGRES_COMMAND_OK && type != PGRES_TUPLES_OK) s = statusOf(conn, r, what);
        PQclear(r);
        return s;
    }
};

Cell cellOf(const PGresult* r, int row, int column) {
    Cell cell;
    cell.null = PQgetisnull(r, row, column) != 0;
    if (cell.null) return cell;
    const char* value = PQgetvalue(r, row, column);
    cell.text.assign(value, static_cast<size_t>(PQgetlength(r, row, column)));
    unsigned type = PQftype(r, column);
    if (type == boolOid) {
        cell.integer = cell.text == "t" ? 1 : 0;
        cell.text = cell.integer ? "1" : "0";
    } else if (type == float4Oid || type == float8Oid || type == numericOid) {
        cell.integer = static_cast<long long>(std::strtod(value, nullptr));
    } else {
        long long n = 0;
        const char* end = cell.text.data() + cell.text.size();
        auto [at, ec] = std::from_chars(cell.text.data(), end, n);
        if (ec == std::errc() && at == end) cell.integer = n;
    }
    return cell;
}

class PostgresTx final : public Tx {
public:
    PostgresTx(Connection& c, PlaceholderCache& texts, const char* beginSql)
        : c_(c), texts_(texts), beginSql_(beginSql) {}

    // The migrations' lock, taken before the transaction's first look at the data.
    bool lockForMigration() {
        if (!begun_) beginSql_ = beginMigrationSql;
        return exec(migrationLockSql);
    }

    // Commits (or rolls back) what was begun; a transaction that ran no statement has nothing to end.
    Status finish(bool commit) {
        if (!begun_) return Status::ok;
        if (!commit) {
            if (c_.usable()) c_.command("ROLLBACK", "rollback"); // a cut connection rolled back already
            return Status::ok;
        }
        return c_.command("COMMIT", "commit");
    }

protected:
    Status doRun(const char* sql, const std::vector<Value>& params, Rows* out) override {
        std::vector<std::string> numbers(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        std::vector<unsigned> types(params.size(), 0);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const long long* n = std::get_if<long long>(&params[i])) {
                numbers[i] = std::to_string(*n);
                values[i] = numbers[i].c_str();
                types[i] = int8Oid; // so arithmetic on a parameter is done in 64 bits
            } else if (const std::string* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        Status prepared = Status::ok;
        const std::string* name = prepare(sql, types, prepared);
        if (!name) return prepared;
        int count = static_cast<int>(params.size());
        PGresult* r = nullptr;
        if (!begun_) {
            begun_ = true;
            Status began = Status::ok;
            r = beginAndRun(*name, count, values.data(), began);
            if (began != Status::ok) {
                PQclear(r);
                return began;
            }
        } else {
            r = PQexecPrepared(c_.conn, name->c_str(), count, values.data(), nullptr, nullptr, 0);
        }
        ExecStatusType type = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        Status s = Status::ok;
        if (type == PGRES_TUPLES_OK && out) {
            int rows = PQntuples(r), columns = PQnfields(r);
            out->rows.reserve(out->rows.size() + static_cast<size_t>(rows));
            for (int row = 0; row < rows; ++row) {
                std::vector<Cell>& cells = out->rows.emplace_back();
                cells.reserve(static_cast<size_t>(columns));
                for (int column = 0; column < columns; ++column)
                    cells.push_back(cellOf(r, row, column));
            }
        } else if (type != PGRES_TUPLES_OK && type != PGRES_COMMAND_OK) {
            s = statusOf(c_.conn, r, sql);
        }
        PQclear(r);
        return s;
    }

    Status doScript(const std::string& sql) override {
        if (Status s = begin(); s != Status::ok) return s;
        return c_.command(sql.c_str(), "script");
    }

private:
    // BEGIN and the transaction's first statement in one round trip (a pipeline): most transactions
    // are one or two statements, so this saves a third of their waiting. The statement's result, or
    // null with `began` telling why BEGIN failed.
    PGresult* beginAndRun(const std::string& name, int count, const char* const* values, Status& began) {
        PGconn* conn = c_.conn;
        if (PQenterPipelineMode(conn) != 1) {
            began = c_.command(beginSql_, "begin");
            return began == Status::ok
                       ? PQexecPrepared(conn, name.c_str(), count, values, nullptr, nullptr, 0)
                       : nullptr;
        }
        bool sent = PQsendQueryParams(conn, beginSql_, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                    PQsendQueryPrepared(conn, name.c_str(), count, values, nullptr, nullptr, 0) == 1 &&
                    PQpipelineSync(conn) == 1;
        PGresult* results[2] = {nullptr, nullptr};
        for (int q = 0; sent && q < 2; ++q) {
            results[q] = PQgetResult(conn);
            if (!results[q]) break;                    // the connection broke
            while (PGresult* more = PQgetResult(conn)) // up to the end of this query's results
                PQclear(more);
        }
        if (sent && results[1]) PQclear(PQgetResult(conn)); // the sync point
        PQexitPipelineMode(conn);
        ExecStatusType beginType = results[0] ? PQresultStatus(results[0]) : PGRES_FATAL_ERROR;
        began = beginType == PGRES_COMMAND_OK ? Status::ok : statusOf(conn, results[0], "begin");
        PQclear(results[0]);
        if (began == Status::ok && !results[1]) began = statusOf(conn, nullptr, "begin");
        if (began != Status::ok) {
            PQclear(results[1]);
            return nullptr;
        }
        return results[1];
    }

    Status begin() {
        if (begun_) return Status::ok;
        begun_ = true;
        return c_.command(beginSql_, "begin");
    }

    const std::string* prepare(const char* sql, const std::vector<unsigned>& types, Status& failure) {
        auto it = c_.prepared.find(sql);
        if (it != c_.prepared.end()) return &it->second;
        std::string name = "q" + std::to_string(reinterpret_cast<std::uintptr_t>(sql));
        PGresult* r = PQprepare(c_.conn, name.c_str(), texts_.of(sql).c_str(), static_cast<int>(types.size()),
                                types.data());
        bool done = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!done) failure = statusOf(c_.conn, r, sql);
        PQclear(r);
        if (!done) return nullptr;
        return &c_.prepared.emplace(sql, std::move(name)).first->second;
    }

    Connection& c_;
    PlaceholderCache& texts_;
    const char* beginSql_;
    bool begun_ = false;
};

void pause(int attempt) {
    thread_local std::mt19937 random{std::random_device{}()};
    int limitMicros = 200 << std::min(attempt, 8); // up to 51.2 ms, so the colliding ones spread out
    std::uniform_int_distribution<int> micros(0, limitMicros);
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
}

class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}

    bool open(std::string& error) {
        std::unique_ptr<Connection> c = connect(error);
        if (!c) return false;
        release(std::move(c));
        return true;
    }

    Outcome transact(Mode mode, const std::function<bool(Tx&)>& work) override {
        std::unique_ptr<Connection> c = acquire();
        if (!c) return Outcome::failed;
        Outcome outcome = Outcome::failed;
        for (int attempt = 0; attempt < maxAttempts; ++attempt) {
            if (attempt > 0) pause(attempt);
            if (!c->usable() && !c->open(url_)) {
                logError("reconnect to " + redactedUrl(url_), trimmed(PQerrorMessage(c->conn)));
                break;
            }
            PostgresTx tx(*c, texts_, mode == Mode::write ? beginWriteSql : beginReadSql);
            bool wanted = work(tx);
            if (wanted && tx.ok()) {
                Status s = tx.finish(true);
                if (s == Status::ok) outcome = Outcome::committed;
                // A commit cut off by a broken connection may have happened: never run it twice.
                if (s == Status::ok || s == Status::failed || !c->usable()) break;
                continue;
            }
            tx.finish(false);
            if (tx.ok()) {
                outcome = Outcome::declined;
                break;
            }
            if (tx.status != Status::conflict) break;
        }
        release(std::move(c));
        return outcome;
    }

    const char* idColumn() const override { return "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"; }
    bool lockMigrations(Tx& tx) override { return static_cast<PostgresTx&>(tx).lockForMigration(); }
    const char* name() const override { return "postgresql"; }

private:
    std::unique_ptr<Connection> connect(std::string& error) {
        auto c = std::make_unique<Connection>();
        if (!c->open(url_)) {
            error = "cannot connect to the database " + redactedUrl(url_) + ": " +
                    (c->conn ? trimmed(PQerrorMessage(c->conn)) : std::string("out of memory"));
            return nullptr;
        }
        return c;
    }

    // An idle connection, a new one while the pool has room, else the next one given back.
    std::unique_ptr<Connection> acquire() {
        {
            std::unique_lock lock(mutex_);
            returned_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections; });
            if (!idle_.empty()) {
                std::unique_ptr<Connection> c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
            ++open_;
        }
        std::string error;
        std::unique_ptr<Connection> c = connect(error);
        if (!c) {
            std::fprintf(stderr, "database: %s\n", error.c_str());
            std::lock_guard lock(mutex_);
            --open_;
            returned_.notify_one();
        }
        return c;
    }

    void release(std::unique_ptr<Connection> c) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
        returned_.notify_one();
    }

    std::string url_;
    PlaceholderCache texts_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t open_ = 1; // the one open() makes
};

} // namespace

std::string numberedPlaceholders(const char* sql) {
    std::string out;
    int next = 0;
    char quote = 0; // inside '...' or "..." when set
    for (const char* p = sql; *p; ++p) {
        if (quote) {
            if (*p == quote) quote = 0; // a doubled quote leaves and enters again
            out += *p;
        } else if (*p == '\'' || *p == '"') {
            quote = *p;
            out += *p;
        } else if (*p == '?') {
            out += '$' + std::to_string(++next);
        } else {
            out += *p;
        }
    }
    return out;
}

std::string redactedUrl(const std::string& url) {
    std::string out = url;
    size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        size_t start = scheme + 3;
        size_t at = out.find('@', start);
        size_t slash = out.find('/', start);
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
            size_t colon = out.find(':', start);
            if (colon != std::string::npos && colon < at) out.erase(colon, at - colon);
        }
    }
    // password=... among the query parameters (or a key=value connection string)
    for (size_t at = out.find("password="); at != std::string::npos; at = out.find("password=", at + 1)) {
        size_t value = at + std::strlen("password=");
        size_t end = out.find_first_of("& ", value);
        out.replace(value, (end == std::string::npos ? out.size() : end) - value, "***");
    }
    return out;
}

std::unique_ptr<Database> openPostgres(const std::string& url, std::string& error) {
    auto db = std::make_unique<PostgresDatabase>(url);
    if (!db->open(error)) return nullptr;
    return db;
}

} // namespace server::db
