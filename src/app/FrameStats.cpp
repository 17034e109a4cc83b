/*
 * Summarises the collected frame times, sorting a copy for each figure so that the samples stay in
 * arrival order.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qe {

double FrameStats::median() const {
    if (milliseconds.empty()) return 0;
    std::vector<double> s = milliseconds;
    std::sort(s.begin(), s.end());
    size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

double FrameStats::percentile(double p) const {
    if (milliseconds.empty()) return 0;
    std::vector<double> s = milliseconds;
    std::sort(s.begin(), s.end());
    // With 10 samples, p = 95 gives ceil(9.5) = 10, so index 9, the largest; p = 0 gives rank 0,
    // which is held to index 0.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(s.size()));
    size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return s[std::min(index, s.size() - 1)];
}

std::string FrameStats::summary() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "frame ms: median %.2f p95 %.2f (%zu frames)", median(), percentile(95),
                  milliseconds.size());
    return buf;
}

} // namespace qe
