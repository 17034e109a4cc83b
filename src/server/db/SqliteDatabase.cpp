#include "server/db/SqliteDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server::db {
namespace {

constexpr int busyTimeoutMs = 5000;

void logError(sqlite3* db, std::string_view what) {
    std::fprintf(stderr, "database: %.*s: %s\n", static_cast<int>(what.size()), what.data(),
                 sqlite3_errmsg(db));
}

Status statusOf(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Status::ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CONSTRAINT:
        return Status::conflict;
    default:
        return Status::failed;
    }
}

struct Connection {
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements; // keyed by the SQL text's address

    ~Connection() {
        for (auto& [sql, stmt] : statements)
            sqlite3_finalize(stmt);
        if (db) sqlite3_close_v2(db);
    }

    // Prepared once per connection and kept: the SQL texts are constants of the program.
    sqlite3_stmt* prepare(const char* sql) {
        auto it = statements.find(sql);
        if (it != statements.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            logError(db, sql);
            return nullptr;
        }
        statements.emplace(sql, stmt);
        return stmt;
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

bool bindAll(sqlite3_stmt* stmt, const std::vector<Value>& params) {
    int i = 0;
    for (const Value& v : params) {
        ++i;
        int rc = SQLITE_OK;
        if (const long long* n = std::get_if<long long>(&v))
            rc = sqlite3_bind_int64(stmt, i, *n);
        else if (const std::string* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, i);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

void readRow(sqlite3_stmt* stmt, Rows& out) {
    int columns = sqlite3_column_count(stmt);
    std::vector<Cell>& row = out.rows.emplace_back(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        Cell& cell = row[static_cast<size_t>(c)];
        int type = sqlite3_column_type(stmt, c);
        cell.null = type == SQLITE_NULL;
        if (cell.null) continue;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) cell.integer = sqlite3_column_int64(stmt, c);
        const unsigned char* t = sqlite3_column_text(stmt, c);
        if (t)
            cell.text.assign(reinterpret_cast<const char*>(t),
                             static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
}

class SqliteTx final : public Tx {
public:
    explicit SqliteTx(Connection& c) : c_(c) {}

protected:
    Status doRun(const char* sql, const std::vector<Value>& params, Rows* out) override {
        sqlite3_stmt* stmt = c_.prepare(sql);
        if (!stmt) return Status::failed;
        Status result = Status::ok;
        if (!bindAll(stmt, params)) {
            logError(c_.db, "bind");
            result = Status::failed;
        }
        while (result == Status::ok) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                if (out) readRow(stmt, *out);
                continue;
            }
            if (rc != SQLITE_DONE) {
                result = statusOf(rc);
                if (result == Status::ok) result = Status::failed;
                if (result == Status::failed) logError(c_.db, sql);
            }
            break;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return result;
    }

    Status doScript(const std::string& sql) override {
        char* message = nullptr;
        int rc = sqlite3_exec(c_.db, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "database: %s\n", message ? message : sqlite3_errmsg(c_.db));
        sqlite3_free(message);
        return rc == SQLITE_OK ? Status::ok : Status::failed;
    }

private:
    Connection& c_;
};

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}

    bool open(std::string& error) {
        std::unique_ptr<Connection> c = connect(error);
        if (!c) return false;
        // WAL: readers never wait for the writer. NORMAL sync keeps every committed transaction
        // through a crash of the process; only a power cut can take the last few.
        // Switching a new file to WAL needs it alone; servers starting together on one new file
        // get "locked" without the busy handler's wait, so they wait here, up to the same time-out.
        bool wal = c->exec("PRAGMA journal_mode = WAL");
        for (int waited = 0; !wal && (sqlite3_errcode(c->db) & 0xFF) == SQLITE_BUSY && waited < busyTimeoutMs;
             waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wal = c->exec("PRAGMA journal_mode = WAL");
        }
        if (!wal) {
            error = std::string("database: ") + sqlite3_errmsg(c->db);
            return false;
        }
        release(std::move(c));
        return true;
    }

    Outcome transact(Mode mode, const std::function<bool(Tx&)>& work) override {
        std::unique_ptr<Connection> c = acquire();
        if (!c) return Outcome::failed;
        Outcome outcome = Outcome::failed;
        // The busy time-out already waits for the writer's lock; a collision left after it (a
        // constraint that a concurrent writer took first cannot happen under IMMEDIATE, but a
        // reader's snapshot can go stale) gets a few more tries.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!c->exec(mode == Mode::write ? "BEGIN IMMEDIATE" : "BEGIN")) {
                logError(c->db, "begin");
                break;
            }
            SqliteTx tx(*c);
            bool wanted = work(tx);
            if (wanted && tx.ok() && c->exec("COMMIT")) {
                outcome = Outcome::committed;
                break;
            }
            c->exec("ROLLBACK");
            if (tx.ok()) {
                outcome = wanted ? Outcome::failed : Outcome::declined;
                if (wanted) logError(c->db, "commit");
                break;
            }
            if (tx.status != Status::conflict) break;
        }
        release(std::move(c));
        return outcome;
    }

    const char* idColumn() const override { return "INTEGER PRIMARY KEY"; }
    bool lockMigrations(Tx&) override { return true; } // BEGIN IMMEDIATE holds the one write lock
    const char* name() const override { return "sqlite"; }

private:
    std::unique_ptr<Connection> connect(std::string& error) {
        auto c = std::make_unique<Connection>();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path_.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
            error = "cannot open the database " + path_ + ": " +
                    (c->db ? sqlite3_errmsg(c->db) : "out of memory");
            return nullptr;
        }
        sqlite3_extended_result_codes(c->db, 1);
        sqlite3_busy_timeout(c->db, busyTimeoutMs);
        if (!c->exec("PRAGMA foreign_keys = ON") || !c->exec("PRAGMA synchronous = NORMAL")) {
            error = std::string("database: ") + sqlite3_errmsg(c->db);
            return nullptr;
        }
        return c;
    }

    std::unique_ptr<Connection> acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Connection> c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
        }
        std::string error;
        std::unique_ptr<Connection> c = connect(error);
        if (!c) std::fprintf(stderr, "database: %s\n", error.c_str());
        return c;
    }

    void release(std::unique_ptr<Connection> c) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace

std::unique_ptr<Database> openSqlite(const std::string& path, std::string& error) {
    // Memory statistics take one process-wide mutex on every allocation, which the I/O threads then
    // queue on; the service never reads them. Only possible before SQLite's first use (later calls
    // are refused, harmlessly).
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    auto db = std::make_unique<SqliteDatabase>(path);
    if (!db->open(error)) return nullptr;
    return db;
}

} // namespace server::db
