/*
 * Reads, writes and clears all go through book(), so switching the thread's pointer redirects the
 * three together and moves no lines already logged.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>

namespace qe {
namespace {
thread_local LogBook* t_current = nullptr;

LogBook& book() {
    thread_local LogBook own;
    return t_current ? *t_current : own;
}
} // namespace

void setCurrentLog(LogBook* b) {
    t_current = b;
}

void logLine(const std::string& line) {
    // Read once per process: changing the variable after the first logged line has no effect.
    static const bool echo = std::getenv("QUINDLE_LOG") != nullptr;
    book().lines.push_back(line);
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

const std::vector<std::string>& logLines() {
    return book().lines;
}
void clearLog() {
    book().lines.clear();
}

} // namespace qe
