#pragma once
// Everything the service keeps goes through this one small interface, so the same SQL runs on SQLite
// (one file, the default) and on PostgreSQL (many servers over one database). A handler states what
// it needs as one transaction; the back end runs it, and runs it again from the start when it
// collided with a concurrent writer, so no handler deals with locks or retries itself.
//
// SQL is written once for both back ends: `?` placeholders bound in order, BIGINT columns, no
// dialect functions. Times are bound as numbers (seconds since the epoch) from the caller's clock.
// A bound integer is a BIGINT to PostgreSQL (so arithmetic on it never overflows 32 bits): bind
// integers where the SQL expects a number and texts where it expects a text.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace server::db {

// A parameter: NULL, a 64-bit integer or a text.
using Value = std::variant<std::nullptr_t, long long, std::string>;

struct Cell {
    bool null = true;
    long long integer = 0; // 0 for NULL or text that is not a number
    std::string text;
};

struct Rows {
    std::vector<std::vector<Cell>> rows;

    bool empty() const { return rows.empty(); }
    size_t size() const { return rows.size(); }
    long long integer(size_t row, size_t column) const { return rows[row][column].integer; }
    const std::string& text(size_t row, size_t column) const { return rows[row][column].text; }
    bool null(size_t row, size_t column) const { return rows[row][column].null; }
};

enum class Status {
    ok,
    conflict, // a concurrent writer won (busy, serialization failure, unique key taken meanwhile)
    failed,   // anything else: logged by the back end
};

// One connection inside one transaction. The first failure sticks: later statements do nothing and
// the transaction rolls back.
class Tx {
public:
    virtual ~Tx() = default;

    // One statement; its rows (if `out`) on success.
    Status run(const char* sql, std::initializer_list<Value> params, Rows* out = nullptr);
    // A statement whose rows are wanted; empty on failure (check `ok()`).
    Rows query(const char* sql, std::initializer_list<Value> params = {});
    bool exec(const char* sql, std::initializer_list<Value> params = {}) {
        return run(sql, params) == Status::ok;
    }
    // Several statements with no parameters (the migrations).
    bool script(const std::string& sql);

    bool ok() const { return status == Status::ok; }
    Status status = Status::ok;

protected:
    virtual Status doRun(const char* sql, const std::vector<Value>& params, Rows* out) = 0;
    virtual Status doScript(const std::string& sql) = 0;
};

enum class Mode { read, write };

enum class Outcome {
    committed,
    declined, // the work returned false: rolled back, nothing failed
    failed,   // the database failed, or kept colliding
};

class Database {
public:
    virtual ~Database() = default;

    // Runs `work` in one transaction and commits when it returns true with every statement done.
    // A collision runs it again from the start (a few times), so `work` must only read and write
    // through `tx` and set its results afresh on every run.
    virtual Outcome transact(Mode mode, const std::function<bool(Tx&)>& work) = 0;

    // The back end's column type for an id that the database assigns (the migrations' "@ID@").
    virtual const char* idColumn() const = 0;
    // Makes concurrent servers starting on one database apply the migrations one at a time.
    virtual bool lockMigrations(Tx& tx) = 0;
    virtual const char* name() const = 0;

    bool healthy();
    int schemaVersion();
    // Applies the migrations this build has and the database lacks; false with the reason.
    bool migrate(std::string& error);
};

// Opens what `url` names: "postgresql://..." or "postgres://..." (PostgreSQL), anything else a
// SQLite file path. Migrated and ready, or null with the reason.
std::unique_ptr<Database> open(const std::string& url, std::string& error);

// Seconds since the epoch.
long long nowSeconds();

} // namespace server::db
