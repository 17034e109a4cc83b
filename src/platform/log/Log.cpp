#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>

namespace qe {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

void logLine(const std::string& line) {
    static const bool echo = std::getenv("QUINDLE_LOG") != nullptr;
    store().push_back(line);
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

const std::vector<std::string>& logLines() { return store(); }
void clearLog() { store().clear(); }

} // namespace qe
