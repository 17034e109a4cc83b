/*
 * Reads, replaces, sets aside and appends to whole files through POSIX calls. The static methods
 * share no state of their own; what ties them to their callers is errno, which the failure paths
 * of reading and copying carry across close so that a message can still be made from it. Replacing
 * a file goes through a temporary file, a sync and a rename, in that order. Set-aside names carry
 * a timestamp, and a counter steps past names already taken.
 */
#include "platform/settings/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qe {
namespace {

// write may take only part of the text: if 4 of 10 bytes go out, the next call sends the other 6
// from offset 4. A signal just repeats the call, while a result of 0 counts as failure so the loop
// can't spin forever.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void makeParent(const std::string& path) {
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    // The error code keeps this from throwing; if the directory can't be made, the caller's own
    // open fails and reports it.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
}

bool syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

} // namespace

DataFile::Read DataFile::readAll(const std::string& path, std::string& out, std::size_t maxBytes) {
    // With a limit, only a regular file is read: a FIFO would block the open and /dev/zero never
    // ends. O_NONBLOCK lets the open of a FIFO return at once so fstat can refuse it.
    bool limited = maxBytes != kNoLimit;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (limited ? O_NONBLOCK : 0));
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Failed;
    if (limited) {
        struct stat st {};
        if (fstat(fd, &st) != 0) {
            // close may overwrite errno, and the caller needs the reason fstat gave.
            int err = errno;
            close(fd);
            errno = err;
            return Read::Failed;
        }
        if (!S_ISREG(st.st_mode)) {
            close(fd);
            return Read::NotAFile;
        }
        // Refuses early, before any byte is read; a file of exactly maxBytes passes. The loop
        // below counts again.
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
            close(fd);
            return Read::TooLarge;
        }
    }
    // Collected apart from `out`, so a failure halfway leaves the caller's string untouched.
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            errno = err; // the caller may report it
            return Read::Failed;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) { // it grew while being read
            close(fd);
            return Read::TooLarge;
        }
    }
    close(fd);
    out.append(text);
    return Read::Ok;
}

std::string DataFile::describe(Read r, std::size_t maxBytes) {
    switch (r) {
    case Read::Ok:
        return "read";
    case Read::Missing:
        return std::generic_category().message(ENOENT);
    case Read::Failed:
        break;
    case Read::NotAFile:
        return "not a regular file";
    case Read::TooLarge:
        return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    // errno as readAll left it; std::error_code's text, unlike strerror, is safe on any thread.
    return std::generic_category().message(errno);
}

bool DataFile::writeAtomic(const std::string& path, const std::string& text, int mode, std::string* error) {
    makeParent(path);
    std::string tmp = path + ".tmp";
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        std::remove(tmp.c_str());
        return false;
    };
    // The temporary file sits beside the target because rename can't cross file systems.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return fail(errno);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // empty or partial file.
    bool ok = writeAll(fd, text) && fsync(fd) == 0;
    int err = errno;
    // A close error is taken only when nothing failed earlier, so the first cause is the one
    // reported.
    if (close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) return fail(err);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
    syncDirectoryOf(path);
    return true;
}

std::string DataFile::moveAside(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        // Only these two codes mean the no-replace flag isn't supported; any other error, such as
        // a missing source, ends the attempt.
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system without no-replace renames: look first, then rename.
        if (access(aside.c_str(), F_OK) == 0) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return {};
    }
    return {};
}

std::string DataFile::keepCopy(const std::string& path, const std::string& text) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // O_EXCL makes the check and the creation one step, so an existing copy is never opened or
        // truncated.
        int fd = open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {};
        bool ok = writeAll(fd, text) && fsync(fd) == 0;
        int err = errno;
        ok = close(fd) == 0 && ok;
        if (ok) {
            syncDirectoryOf(aside);
            return aside;
        }
        // A partial copy is worse than none, since it would pass for the full file.
        std::remove(aside.c_str());
        errno = err;
        return {};
    }
    errno = EEXIST;
    return {};
}

bool DataFile::appendLine(const std::string& path, const std::string& line) {
    makeParent(path);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string text = line + "\n";
    off_t size = lseek(fd, 0, SEEK_END);
    char last = '\n';
    // `last` starts as a line break, so an empty file or a failed pread adds nothing. A file
    // holding "a\nb" ends in 'b', so appending "c" writes "\nc\n". The pread is why the file is
    // opened for reading too.
    if (size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
    bool ok = writeAll(fd, text);
    ok = close(fd) == 0 && ok;
    return ok;
}

} // namespace qe
