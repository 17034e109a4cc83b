#pragma once
// Request counts and latencies by operation, HTTP status and result, written out in Prometheus'
// text format for GET /metrics. Recording takes a short lock of one of a few tables, chosen by the
// thread, so I/O threads seldom wait for each other; GET /metrics adds the tables up. The labels
// are bounded (the known operations and a few paths), so the tables stay small whatever clients send.
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace server {

class Metrics {
public:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 9> bounds = {0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                     0.025,  0.1,   0.5,    2.5};

    void record(const std::string& operation, int status, const std::string& result, double seconds);
    std::string prometheusText() const;
    // How many requests have been recorded with these labels.
    long long count(const std::string& operation, int status, const std::string& result) const;

private:
    struct Series {
        long long count = 0;
        double sum = 0;
        std::array<long long, bounds.size()> buckets{};
    };
    using Labels = std::tuple<std::string, int, std::string>;
    struct Table {
        mutable std::mutex mutex;
        std::map<Labels, Series> series;
    };
    static constexpr size_t tableCount = 8;

    // Every table's series added up.
    std::map<Labels, Series> total() const;

    std::array<Table, tableCount> tables_;
};

} // namespace server
