/*
 * Picks and opens the store that the configuration asks for: PostgreSQL URLs are refused, the data
 * folder is made, and a path goes to the SQLite back end.
 */
#include "server/Store.h"

#include "server/SqliteStore.h"

#include <filesystem>

namespace server {

std::unique_ptr<Store> openStore(const ServerConfig& config, std::string& error) {
    const std::string& db = config.database;
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) {
        error = "PostgreSQL is not supported by this build yet: use a SQLite file (--database PATH or "
                "--data-dir DIR)";
        return nullptr;
    }
    std::error_code ec;
    // A folder that already exists is no error here, so restarts pass.
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) {
        error = "cannot make the data folder " + config.dataDir + ": " + ec.message();
        return nullptr;
    }
    std::string path = db.empty() ? (std::filesystem::path(config.dataDir) / "quindle.sqlite").string() : db;
    return openSqliteStore(path, error);
}

} // namespace server
