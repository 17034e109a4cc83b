#pragma once
// Frame-to-frame times of a desktop run, summarised as a median and a 95th percentile.
#include <string>
#include <vector>

namespace qe {

class FrameStats {
public:
    std::vector<double> milliseconds;

    void add(double ms) { milliseconds.push_back(ms); }
    double median() const;
    // Nearest-rank percentile, p in (0, 100]; 0 when there are no samples.
    double percentile(double p) const;
    std::string summary() const; // "frame ms: median X p95 Y (N frames)"
};

} // namespace qe
