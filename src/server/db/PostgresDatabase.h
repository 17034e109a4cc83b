#pragma once
// The PostgreSQL back end, for many servers over one database. The shared SQL's `?` placeholders
// become $1.. once per statement text; each connection prepares a statement the first time it runs
// it and keeps it. A bounded pool gives each thread a connection of its own. Writes run SERIALIZABLE
// and reads REPEATABLE READ READ ONLY, so a handler's transaction behaves as if it ran alone; a
// serialization failure, a deadlock or a unique key that a concurrent writer took first is a
// collision, and the transaction runs again after a short random pause. A connection that broke
// (the database restarted) is opened again on the next transaction.
#include "server/db/Database.h"

#include <memory>
#include <string>

namespace server::db {

// Connects once to check the URL; not yet migrated: open() does that.
std::unique_ptr<Database> openPostgres(const std::string& url, std::string& error);

// `sql` with each `?` outside quotes replaced by $1, $2, ... in order.
std::string numberedPlaceholders(const char* sql);
// The URL without its password (user:password@ and password=...), for logs and messages.
std::string redactedUrl(const std::string& url);

} // namespace server::db
