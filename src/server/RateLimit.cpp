#include "server/RateLimit.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace server {

double RateLimit::clockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RateLimit::refilled(const Bucket& b, double now) const {
    return std::min(burst, b.tokens + std::max(0.0, now - b.updated) * rate);
}

bool RateLimit::take(std::string_view key, double& retryAfter) {
    return take(key, clockSeconds(), retryAfter);
}

bool RateLimit::take(std::string_view key, double now, double& retryAfter) {
    retryAfter = 0;
    if (!enabled()) return true;
    bool passed = spend(shards_[KeyHash{}(key) % shardCount], key, now, retryAfter);
    // A bucket is full again burst/rate seconds after its last use. Each request looks at one
    // shard in turn and sweeps it when that long has gone by, so keys that stopped spending go even
    // from a shard no request reaches. A shard busy at the moment is left for its next turn.
    Shard& turn = shards_[nextSweep_.fetch_add(1, std::memory_order_relaxed) % shardCount];
    std::unique_lock lock(turn.mutex, std::try_to_lock);
    if (lock && now - turn.swept > burst / rate) sweep(turn, now);
    return passed;
}

bool RateLimit::spend(Shard& shard, std::string_view key, double now, double& retryAfter) {
    std::lock_guard lock(shard.mutex);
    auto it = shard.buckets.find(key);
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= maxPerShard()) sweep(shard, now);
        it = shard.buckets.emplace(std::string(key), Bucket{burst, now}).first;
    }
    Bucket& b = it->second;
    b.tokens = refilled(b, now);
    b.updated = std::max(b.updated, now);
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return true;
    }
    retryAfter = (1 - b.tokens) / rate;
    return false;
}

void RateLimit::sweep(Shard& shard, double now) {
    shard.swept = now;
    std::erase_if(shard.buckets, [&](const auto& entry) { return refilled(entry.second, now) >= burst; });
    if (shard.buckets.size() < maxPerShard()) return;
    // Still full of spending keys (a flood of distinct ones): forget the older half. Memory stays
    // bounded; a forgotten key starts again from a full bucket.
    std::vector<double> times;
    times.reserve(shard.buckets.size());
    for (const auto& [key, b] : shard.buckets)
        times.push_back(b.updated);
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    double cut = *middle;
    std::erase_if(shard.buckets, [&](const auto& entry) { return entry.second.updated <= cut; });
}

size_t RateLimit::size() const {
    size_t n = 0;
    for (const Shard& s : shards_) {
        std::lock_guard lock(s.mutex);
        n += s.buckets.size();
    }
    return n;
}

} // namespace server
