#pragma once
// Token buckets by key (a device id, a client address): each key may spend `burst` requests at once
// and earns `rate` more each second. A bucket that has refilled says nothing its absence would not,
// so idle ones are dropped and the table never holds more than `maxKeys`. Thread-safe: the keys are
// spread over shards, each with its own short lock.
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RateLimit {
public:
    static constexpr size_t shardCount = 16;

    // Set before the first take() and left alone after.
    double rate = 0;  // tokens earned per second
    double burst = 0; // tokens a bucket holds at most, and a new key starts with
    size_t maxKeys = 100'000;

    // Off when the rate or the burst is 0: every request passes.
    bool enabled() const { return rate > 0 && burst > 0; }
    // Spends one token of `key` at `now` (seconds on a steady clock). False when none is left; then
    // `retryAfter` is the seconds until one is.
    bool take(std::string_view key, double now, double& retryAfter);
    // The same on the steady clock of this process.
    bool take(std::string_view key, double& retryAfter);
    // How many keys the table holds.
    size_t size() const;

    static double clockSeconds();

private:
    struct Bucket {
        double tokens = 0;
        double updated = 0; // when `tokens` was last brought up to date
    };
    // Looks keys up as views, so a request that finds its bucket copies no text.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, Bucket, KeyHash, std::equal_to<>> buckets;
        double swept = 0;
    };

    double refilled(const Bucket& b, double now) const;
    bool spend(Shard& shard, std::string_view key, double now, double& retryAfter);
    // Drops the buckets that have refilled; if the shard is still full, the ones idle longest.
    void sweep(Shard& shard, double now);

    size_t maxPerShard() const { return std::max<size_t>(1, maxKeys / shardCount); }

    std::array<Shard, shardCount> shards_;
    std::atomic<size_t> nextSweep_{0};
};

} // namespace server
