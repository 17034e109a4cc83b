/*
 * Counts requests and their latencies per label set and renders them as Prometheus text. Each
 * recording thread writes to one table under that table's lock; readers visit the tables one after
 * another and add up what they find. A reading taken while requests are recorded is therefore not
 * a snapshot of a single instant.
 */
#include "server/Metrics.h"

#include <atomic>
#include <cstdio>

namespace server {
namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The values are not escaped, so callers must pass text without quotes, backslashes or line
// breaks.
std::string labels(const std::string& op, int status, const std::string& result) {
    return "operation=\"" + op + "\",status=\"" + std::to_string(status) + "\",result=\"" + result + "\"";
}

} // namespace

void Metrics::record(const std::string& operation, int status, const std::string& result, double seconds) {
    // Threads take the tables in turn as they first record, so the I/O threads get one each.
    static std::atomic<size_t> nextTable{0};
    // Fixed at a thread's first record and kept for its life; with 8 tables, a ninth thread shares
    // the first one's table, which is why the lock is still needed.
    static thread_local size_t mine = nextTable++ % tableCount;
    Table& table = tables_[mine];
    std::lock_guard lock(table.mutex);
    Series& s = table.series[Labels{operation, status, result}];
    ++s.count;
    s.sum += seconds;
    // Buckets are cumulative, as Prometheus expects: 0.003 s raises the six from 0.005 up to 2.5,
    // while 3 s raises none and shows only in `count`.
    for (size_t i = 0; i < bounds.size(); ++i)
        if (seconds <= bounds[i]) ++s.buckets[i];
}

std::map<Metrics::Labels, Metrics::Series> Metrics::total() const {
    std::map<Labels, Series> sum;
    for (const Table& table : tables_) {
        std::lock_guard lock(table.mutex);
        for (const auto& [key, s] : table.series) {
            // A key's first sight creates a zeroed series, so adding works the same for new and
            // known labels.
            Series& t = sum[key];
            t.count += s.count;
            t.sum += s.sum;
            for (size_t i = 0; i < bounds.size(); ++i)
                t.buckets[i] += s.buckets[i];
        }
    }
    return sum;
}

long long Metrics::count(const std::string& operation, int status, const std::string& result) const {
    long long n = 0;
    for (const Table& table : tables_) {
        std::lock_guard lock(table.mutex);
        auto it = table.series.find(Labels{operation, status, result});
        if (it != table.series.end()) n += it->second.count;
    }
    return n;
}

std::string Metrics::prometheusText() const {
    // Works on a summed copy, so no table is locked while the text is built.
    const std::map<Labels, Series> series = total();
    std::string out;
    out += "# HELP quindle_requests_total Requests answered, by operation, HTTP status and result.\n";
    out += "# TYPE quindle_requests_total counter\n";
    for (const auto& [key, s] : series) {
        const auto& [op, status, result] = key;
        out += "quindle_requests_total{" + labels(op, status, result) + "} " + std::to_string(s.count) + "\n";
    }
    out += "# HELP quindle_request_seconds Time from a whole request read to its reply written out.\n";
    out += "# TYPE quindle_request_seconds histogram\n";
    for (const auto& [key, s] : series) {
        const auto& [op, status, result] = key;
        std::string l = labels(op, status, result);
        for (size_t i = 0; i < bounds.size(); ++i)
            out += "quindle_request_seconds_bucket{" + l + ",le=\"" + number(bounds[i]) + "\"} " +
                   std::to_string(s.buckets[i]) + "\n";
        // The +Inf bucket has to equal the total count, so it is written from `count` and needs no
        // slot in `buckets`.
        out += "quindle_request_seconds_bucket{" + l + ",le=\"+Inf\"} " + std::to_string(s.count) + "\n";
        out += "quindle_request_seconds_sum{" + l + "} " + number(s.sum) + "\n";
        out += "quindle_request_seconds_count{" + l + "} " + std::to_string(s.count) + "\n";
    }
    return out;
}

} // namespace server
