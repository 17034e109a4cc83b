/*
 * Keeps the players in a SQLite file behind the Store calls. Opening connects once, switches the
 * file to WAL, brings the schema up to date and puts that connection in the pool, so requests meet
 * a finished schema. A call that needs the database then leases a connection and runs its SQL
 * through Query, which reuses statements cached on that connection. Writes run inside a
 * Transaction that rolls back when left without a commit. Lease, transaction and query are
 * declared in that order because they are undone in reverse: statement reset, transaction ended,
 * connection given back.
 */
#include "server/SqliteStore.h"

#include "server/Text.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {
namespace {

constexpr int busyTimeoutMs = 5000;

// Each version's statements, applied in order inside one transaction together with its version row.
// A released version is never edited: changes go into a new version at the end.
struct Migration {
    int version;
    const char* sql;
};

// The last entry is taken as the newest version, so the list has to stay in ascending order.
const Migration migrations[] = {
    {1, R"sql(
CREATE TABLE players (
    id           INTEGER PRIMARY KEY,
    uuid         TEXT    NOT NULL UNIQUE,
    username     TEXT    NOT NULL,
    name_key     TEXT    NOT NULL UNIQUE,
    user_char    INTEGER NOT NULL DEFAULT 0,
    name_changed INTEGER NOT NULL DEFAULT 0,
    point        INTEGER NOT NULL DEFAULT 0,
    created_at   INTEGER NOT NULL
);
)sql"},
};

long long nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void logStoreError(sqlite3* db, std::string_view what) {
    std::fprintf(stderr, "store: %.*s: %s\n", static_cast<int>(what.size()), what.data(), sqlite3_errmsg(db));
}

struct Connection {
    sqlite3* db = nullptr;
    // A key compares by its characters but does not own them, so each SQL text has to outlive the
    // connection.
    std::unordered_map<std::string_view, sqlite3_stmt*> statements; // keyed by the SQL text's address

    // Statements go first, so the close finds none still open. A failed open can leave a handle as
    // well, and it is closed here too.
    ~Connection() {
        for (auto& [sql, stmt] : statements)
            sqlite3_finalize(stmt);
        if (db) sqlite3_close_v2(db);
    }

    // Prepared once per connection and kept; the SQL texts are the constants of this file.
    sqlite3_stmt* prepare(const char* sql) {
        auto it = statements.find(sql);
        if (it != statements.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            logStoreError(db, "prepare");
            return nullptr;
        }
        statements.emplace(sql, stmt);
        return stmt;
    }
};

// One use of a prepared statement: binds, steps, and resets it when done.
class Query {
public:
    // The statement is the connection's shared copy, so two Query objects with one SQL text must
    // not overlap on a connection: the second would bind into the statement that the first is
    // still running.
    Query(Connection& c, const char* sql) : db_(c.db), stmt_(c.prepare(sql)) {}
    ~Query() {
        if (stmt_) {
            // Reset ends the statement's read, which would otherwise stay open on a pooled
            // connection; it keeps the bound values, hence the separate clear.
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool ok() const { return stmt_ != nullptr && good_; }
    // Parameters count from 1 and follow the order of the bind calls. A failed bind is remembered,
    // and step then returns an error without running the statement.
    Query& bind(long long v) {
        if (stmt_ && sqlite3_bind_int64(stmt_, ++index_, v) != SQLITE_OK) good_ = false;
        return *this;
    }
    Query& bind(const std::string& v) {
        // SQLITE_TRANSIENT has SQLite copy the text, so a temporary such as "#" + uuid may be
        // passed.
        if (stmt_ && sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK)
            good_ = false;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE, or the error code (logged).
    int step() {
        if (!ok()) return SQLITE_ERROR;
        int rc = sqlite3_step(stmt_);
        // The low byte is the primary code: a UNIQUE violation arrives as 2067, and 2067 & 0xFF is
        // 19, SQLITE_CONSTRAINT. It is not logged because rename expects it as an answer.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && (rc & 0xFF) != SQLITE_CONSTRAINT)
            logStoreError(db_, "step");
        return rc;
    }
    bool run() { return step() == SQLITE_DONE; }
    // Columns count from 0, unlike parameters, and hold a value only after step has returned
    // SQLITE_ROW.
    long long integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const {
        // Fetched before the length, as this call may convert the value and sqlite3_column_bytes
        // then counts the converted bytes. NULL becomes an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    int index_ = 0;
    bool good_ = true;
};

const char* const beginImmediateSql = "BEGIN IMMEDIATE";
const char* const beginSql = "BEGIN";
const char* const commitSql = "COMMIT";
const char* const rollbackSql = "ROLLBACK";

// A transaction that rolls back unless committed.
class Transaction {
public:
    // `immediate` takes the write lock at once, so two writers never both read and then collide.
    Transaction(Connection& c, bool immediate) : c_(c) {
        Query begin(c_, immediate ? beginImmediateSql : beginSql);
        open_ = begin.run();
    }
    ~Transaction() {
        if (open_) Query(c_, rollbackSql).run();
    }
    bool open() const { return open_; }
    bool commit() {
        if (!open_) return false;
        // Cleared first so that the destructor does not roll back a second time. A COMMIT that
        // fails can leave the transaction open, so it is rolled back here before the connection
        // returns to the pool.
        open_ = false;
        if (Query(c_, commitSql).run()) return true;
        Query(c_, rollbackSql).run();
        return false;
    }

private:
    Connection& c_;
    bool open_ = false;
};

// readPlayer fetches these columns by position, so the two have to change together.
const char* const selectPlayerSql =
    "SELECT id, uuid, username, user_char, name_changed, point FROM players WHERE uuid = ?";
const char* const insertPlayerSql =
    "INSERT INTO players (uuid, username, name_key, created_at) VALUES (?, '', ?, ?)";
const char* const nameKeyTakenSql = "SELECT id FROM players WHERE name_key = ? AND id <> ?";
const char* const setNameSql = "UPDATE players SET username = ?, name_key = ? WHERE id = ?";
const char* const renameSql = "UPDATE players SET username = ?, name_key = ?, name_changed = 1 WHERE id = ?";
const char* const nameChangedSql = "SELECT name_changed FROM players WHERE id = ?";
const char* const setAvatarSql = "UPDATE players SET user_char = ? WHERE id = ?";
const char* const healthSql = "SELECT 1";
const char* const createVersionSql = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
// MAX over an empty table is NULL, which becomes version 0.
const char* const versionSql = "SELECT COALESCE(MAX(version), 0) FROM schema_version";
const char* const insertVersionSql = "INSERT INTO schema_version (version) VALUES (?)";

// The return value tells whether the query worked, `found` whether there is a row; an unknown uuid
// gives true and false, with `out` untouched.
bool readPlayer(Connection& c, const std::string& uuid, Player& out, bool& found) {
    Query q(c, selectPlayerSql);
    q.bind(uuid);
    int rc = q.step();
    found = rc == SQLITE_ROW;
    if (found) {
        out.id = q.integer(0);
        out.uuid = q.text(1);
        out.username = q.text(2);
        out.userChar = static_cast<int>(q.integer(3));
        out.nameChanged = q.integer(4) != 0;
        out.point = q.integer(5);
    }
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool keyTaken(Connection& c, const std::string& key, long long exceptId, bool& taken) {
    Query q(c, nameKeyTakenSql);
    q.bind(key).bind(exceptId);
    int rc = q.step();
    taken = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}

    bool open(std::string& error) {
        std::unique_ptr<Connection> c = connect(error);
        if (!c) return false;
        // WAL: readers never wait for the writer. NORMAL sync keeps every committed transaction
        // through a crash of the process; only a power cut can take the last few.
        if (!exec(*c, "PRAGMA journal_mode = WAL", error) || !migrate(*c, error)) return false;
        release(std::move(c));
        return true;
    }

    bool healthy() override {
        Lease c(*this);
        if (!c) return false;
        Query q(*c, healthSql);
        return q.step() == SQLITE_ROW;
    }

    int schemaVersion() override {
        Lease c(*this);
        if (!c) return 0;
        Query q(*c, versionSql);
        return q.step() == SQLITE_ROW ? static_cast<int>(q.integer(0)) : 0;
    }

    bool player(const std::string& uuid, Player& out) override {
        Lease c(*this);
        if (!c) return false;
        bool found = false;
        if (!readPlayer(*c, uuid, out, found)) return false;
        if (found) return true;

        // Another request may have inserted the uuid since the read above, which took no write
        // lock. From here to the commit other writers are kept out, so the second read settles it.
        Transaction tx(*c, true);
        if (!tx.open() || !readPlayer(*c, uuid, out, found)) return false;
        if (found) return tx.commit(); // made by another request meanwhile
        {
            // A placeholder key that no name can have ('#' is not a name character) until the id,
            // and so the default name, is known.
            Query insert(*c, insertPlayerSql);
            insert.bind(uuid).bind("#" + uuid).bind(nowSeconds());
            if (!insert.run()) return false;
        }
        // The row id belongs to this connection, which the lease holds alone, so another request's
        // insert cannot change it.
        long long id = sqlite3_last_insert_rowid(c->db);
        // "Player<id>" is free unless someone took it as their chosen name; then a suffix.
        std::string name = "Player" + std::to_string(id);
        // With id 7 it tries Player7, then Player7-2, Player7-3 and so on. The write lock keeps
        // the name it finds free until the commit.
        for (int suffix = 2;; ++suffix) {
            bool taken = false;
            if (!keyTaken(*c, nameKey(name), id, taken)) return false;
            if (!taken) break;
            name = "Player" + std::to_string(id) + "-" + std::to_string(suffix);
        }
        {
            Query set(*c, setNameSql);
            set.bind(name).bind(nameKey(name)).bind(id);
            if (!set.run()) return false;
        }
        // Read back so that `out` has the final name and the table's defaults. A failure before
        // the commit rolls back, so no placeholder row remains.
        if (!readPlayer(*c, uuid, out, found) || !found) return false;
        return tx.commit();
    }

    bool profileCounts(long long, ProfileCounts& out) override {
        // No matches, cups or events are kept yet, so every count is the zero of an empty table.
        out = ProfileCounts{};
        return true;
    }

    bool setAvatar(long long playerId, int avatar) override {
        Lease c(*this);
        if (!c) return false;
        Transaction tx(*c, true);
        if (!tx.open()) return false;
        Query q(*c, setAvatarSql);
        q.bind(avatar).bind(playerId);
        return q.run() && tx.commit();
    }

    RenameResult rename(long long playerId, const std::string& name, const std::string& key) override {
        Lease c(*this);
        if (!c) return RenameResult::failed;
        Transaction tx(*c, true);
        if (!tx.open()) return RenameResult::failed;
        {
            // Read under the write lock: of two renames at once the second waits, then finds
            // name_changed at 1 and gets alreadyChanged.
            Query q(*c, nameChangedSql);
            q.bind(playerId);
            int rc = q.step();
            if (rc != SQLITE_ROW) return RenameResult::failed;
            if (q.integer(0) != 0) return RenameResult::alreadyChanged;
        }
        bool taken = false;
        // The player's own row is left out, so a change of case alone in the current name is
        // allowed.
        if (!keyTaken(*c, key, playerId, taken)) return RenameResult::failed;
        if (taken) return RenameResult::taken;
        Query q(*c, renameSql);
        q.bind(name).bind(key).bind(playerId);
        int rc = q.step();
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) return RenameResult::taken;
        if (rc != SQLITE_DONE) return RenameResult::failed;
        return tx.commit() ? RenameResult::done : RenameResult::failed;
    }

private:
    // A pooled connection, given back when the lease ends.
    class Lease {
    public:
        explicit Lease(SqliteStore& store) : store_(store), c_(store.acquire()) {}
        ~Lease() {
            if (c_) store_.release(std::move(c_));
        }
        explicit operator bool() const { return c_ != nullptr; }
        Connection& operator*() const { return *c_; }
        Connection* operator->() const { return c_.get(); }

    private:
        SqliteStore& store_;
        std::unique_ptr<Connection> c_;
    };

    std::unique_ptr<Connection> connect(std::string& error) {
        auto c = std::make_unique<Connection>();
        // NOMUTEX drops SQLite's own lock on the connection, which requires that one thread at a
        // time uses it; the lease sees to that.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path_.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
            error = "cannot open the database " + path_ + ": " +
                    (c->db ? sqlite3_errmsg(c->db) : "out of memory");
            return nullptr;
        }
        sqlite3_extended_result_codes(c->db, 1);
        sqlite3_busy_timeout(c->db, busyTimeoutMs);
        if (!exec(*c, "PRAGMA foreign_keys = ON", error) || !exec(*c, "PRAGMA synchronous = NORMAL", error))
            return nullptr;
        return c;
    }

    std::unique_ptr<Connection> acquire() {
        {
            // The lock covers just the list; a new connection is opened outside it, so a slow open
            // does not hold up the others. Since release keeps what it is given, the pool grows to
            // the largest number of leases held at once.
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Connection> c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
        }
        std::string error;
        std::unique_ptr<Connection> c = connect(error);
        if (!c) std::fprintf(stderr, "store: %s\n", error.c_str());
        return c;
    }

    void release(std::unique_ptr<Connection> c) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }

    static bool exec(Connection& c, const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(c.db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = std::string("database: ") + (message ? message : sqlite3_errmsg(c.db));
        sqlite3_free(message);
        return false;
    }

    bool migrate(Connection& c, std::string& error) {
        if (!exec(c, createVersionSql, error)) return false;
        // With the write lock held before the version is read, a second server starting on the
        // same file waits and then finds the work done.
        Transaction tx(c, true);
        if (!tx.open()) {
            error = "database: cannot start the migration";
            return false;
        }
        int current = 0;
        {
            Query q(c, versionSql);
            if (q.step() != SQLITE_ROW) {
                error = "database: cannot read the schema version";
                return false;
            }
            current = static_cast<int>(q.integer(0));
        }
        int newest = migrations[std::size(migrations) - 1].version;
        if (current > newest) {
            error = "database: its schema version " + std::to_string(current) +
                    " is newer than this server's " + std::to_string(newest);
            return false;
        }
        // From version 0 the first start runs entry 1 and records 1; the next start reads 1 and
        // skips it. An error on the way rolls all of it back, table definitions included.
        for (const Migration& m : migrations) {
            if (m.version <= current) continue;
            if (!exec(c, m.sql, error)) {
                error += " (migration " + std::to_string(m.version) + ")";
                return false;
            }
            Query q(c, insertVersionSql);
            q.bind(m.version);
            if (!q.run()) {
                error = "database: cannot record the schema version";
                return false;
            }
        }
        if (!tx.commit()) {
            error = "database: cannot commit the migration";
            return false;
        }
        return true;
    }

    std::string path_;
    std::mutex mutex_;
    // Idle connections close with the store, so no lease may outlive it.
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    auto store = std::make_unique<SqliteStore>(path);
    if (!store->open(error)) return nullptr;
    return store;
}

} // namespace server
