#pragma once
// The debug log. Each runtime keeps its own lines (the headless dump reports them), so runtimes on
// different threads never share one; lines logged on a thread with no runtime go to that thread's
// own book. They go to stderr only when QUINDLE_LOG is set; a player never sees them.
#include <string>
#include <vector>

namespace qe {

struct LogBook {
    std::vector<std::string> lines;
};

void logLine(const std::string& line);
const std::vector<std::string>& logLines();
void clearLog();

// The book that logLine writes to on this thread; null: the thread's own.
void setCurrentLog(LogBook* book);

} // namespace qe
