#pragma once
// The SQLite back end: one file, WAL, prepared statements with bound parameters only, a busy time-out,
// writes in BEGIN IMMEDIATE transactions. Each thread takes a connection of its own from a small pool.
#include "server/Store.h"

#include <memory>
#include <string>

namespace server {

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error);

} // namespace server
