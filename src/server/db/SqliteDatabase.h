#pragma once
// The SQLite back end: one file, WAL, statements prepared once per connection with bound parameters
// only, a busy time-out, writes in BEGIN IMMEDIATE transactions (one writer at a time, so a write
// never collides half-way). Each thread takes a connection of its own from a small pool.
#include "server/db/Database.h"

#include <memory>
#include <string>

namespace server::db {

// Not yet migrated: open() does that.
std::unique_ptr<Database> openSqlite(const std::string& path, std::string& error);

} // namespace server::db
