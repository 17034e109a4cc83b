#pragma once
// One process per data directory. Two games on one folder would each load the settings, then save
// over each other's progress; the embedded web service keeps its files there too. The rule is an
// advisory lock (flock) on "quindle.lock" in the folder, held for the life of the process: the
// kernel drops it when the process ends however it ends, so a crash never leaves a stale lock.
#include <string>

namespace qe {

class DataDirLock {
public:
    static constexpr const char* fileName = "quindle.lock";
    enum class Result { Locked, HeldElsewhere, Failed };

    DataDirLock() = default;
    ~DataDirLock() { release(); }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Makes the folder if needed and takes the lock without waiting. HeldElsewhere when another
    // process (or another DataDirLock of this one) holds it; Failed when the folder cannot be made
    // or the lock file cannot be opened: `error` says why ("Permission denied", ...).
    Result acquire(const std::string& dataDir, std::string& error);
    void release();
    bool held() const { return fd >= 0; }

    int fd = -1;
    std::string path;
};

} // namespace qe
