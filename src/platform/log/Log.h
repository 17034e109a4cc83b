#pragma once
// One debug log for the whole process. Lines are kept in memory (the headless dump reports them) and
// go to stderr only when QUINDLE_LOG is set; a player never sees them.
#include <string>
#include <vector>

namespace qe {

void logLine(const std::string& line);
const std::vector<std::string>& logLines();
void clearLog();

} // namespace qe
