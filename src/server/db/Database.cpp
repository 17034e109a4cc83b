/*
 * Holds what the back ends share: statements go through Tx, which stops at the first failure, and
 * the Database calls are built on transact, which the back end supplies. open picks the back end
 * by the URL and migrates before handing the database over, so callers get a current schema or
 * null.
 */
#include "server/db/Database.h"

#include "server/db/Migrations.h"
#include "server/db/PostgresDatabase.h"
#include "server/db/SqliteDatabase.h"

#include <chrono>

namespace server::db {

Status Tx::run(const char* sql, std::initializer_list<Value> params, Rows* out) {
    if (status != Status::ok) return status;
    status = doRun(sql, std::vector<Value>(params), out);
    return status;
}

Rows Tx::query(const char* sql, std::initializer_list<Value> params) {
    Rows rows;
    if (run(sql, params, &rows) != Status::ok) rows.rows.clear();
    return rows;
}

bool Tx::script(const std::string& sql) {
    if (status != Status::ok) return false;
    status = doScript(sql);
    return status == Status::ok;
}

bool Database::healthy() {
    return transact(Mode::read, [](Tx& tx) { return !tx.query("SELECT 1").empty(); }) == Outcome::committed;
}

int Database::schemaVersion() {
    int version = 0;
    transact(Mode::read, [&](Tx& tx) {
        Rows r = tx.query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
        // A failed query reads as 0, the same as a database with no migration recorded.
        version = r.empty() ? 0 : static_cast<int>(r.integer(0, 0));
        return tx.ok();
    });
    return version;
}

bool Database::migrate(std::string& error) {
    Outcome outcome = transact(Mode::write, [&](Tx& tx) {
        // The work may run again after a collision, so a reason left by an earlier run is wiped.
        error.clear();
        if (!lockMigrations(tx) ||
            !tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)")) {
            error = "cannot start the migration";
            return false;
        }
        Rows r = tx.query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (r.empty()) {
            error = "cannot read the schema version";
            return false;
        }
        long long current = r.integer(0, 0);
        int newest = migrations().back().version;
        if (current > newest) {
            error = "its schema version " + std::to_string(current) + " is newer than this server's " +
                    std::to_string(newest);
            return false;
        }
        // Relies on the list rising by version. At version 2 the first two are skipped, then 3 and
        // 4 run and each adds its own row. All share one transaction, so a failure at 4 undoes 3
        // as well.
        for (const Migration& m : migrations()) {
            if (m.version <= current) continue;
            if (!tx.script(schemaText(m.sql, *this)) ||
                !tx.exec("INSERT INTO schema_version (version) VALUES (?)",
                         {static_cast<long long>(m.version)})) {
                error = "migration " + std::to_string(m.version) + " failed";
                return false;
            }
        }
        return true;
    });
    if (outcome == Outcome::committed) return true;
    // The reason is still empty when the work succeeded but the commit did not.
    error = "database: " + (error.empty() ? std::string("the migration failed") : error);
    return false;
}

long long nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Database> open(const std::string& url, std::string& error) {
    // Searching back from position 0 matches only at the start, so a file path with such text
    // further in stays SQLite.
    bool postgres = url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
    std::unique_ptr<Database> db = postgres ? openPostgres(url, error) : openSqlite(url, error);
    if (!db || !db->migrate(error)) return nullptr;
    return db;
}

} // namespace server::db
