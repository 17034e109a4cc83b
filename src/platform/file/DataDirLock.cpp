#include "platform/file/DataDirLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace qe {

DataDirLock::Result DataDirLock::acquire(const std::string& dataDir, std::string& error) {
    release();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        error = ec.message();
        return Result::Failed;
    }
    path = (std::filesystem::path(dataDir) / fileName).string();
    // O_NOFOLLOW: a link planted in place of the lock file is refused rather than followed.
    int f = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (f < 0) {
        error = std::generic_category().message(errno);
        return Result::Failed;
    }
    int rc;
    do
        rc = flock(f, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        close(f);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error = std::generic_category().message(err);
        return Result::Failed;
    }
    fd = f;
    return Result::Locked;
}

void DataDirLock::release() {
    if (fd < 0) return;
    close(fd); // closing the last descriptor of the open file drops the lock
    fd = -1;
}

} // namespace qe
