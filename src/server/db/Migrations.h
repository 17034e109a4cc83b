#pragma once
// The one schema of the service, as versioned migrations applied in order at start, each in the
// same transaction as its version row. A released version is never edited: changes go into a new
// version at the end. Written once for both back ends: "@ID@" is the back end's column for an id it
// assigns; every number is BIGINT; flags are 0 and 1; times are seconds since the epoch.
#include <string>
#include <vector>

namespace server::db {

class Database;

struct Migration {
    int version;
    const char* sql;
};

const std::vector<Migration>& migrations();
// `sql` with the back end's words in place of the placeholders.
std::string schemaText(const char* sql, const Database& db);

} // namespace server::db
