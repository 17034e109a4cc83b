#pragma once
// Files of our own in the data directory, written so that a crash never leaves half a file:
// whole files go to "<file>.tmp", are synced and renamed over the old one (then the directory is
// synced); a damaged file is kept aside under a new name so nothing a player had is ever lost.
#include <cstddef>
#include <limits>
#include <string>

namespace qe {

class DataFile {
public:
    // NotAFile and TooLarge come only from a read with a limit.
    enum class Read { Ok, Missing, Failed, NotAFile, TooLarge };
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    // Appends the whole file to `out` (left as it was unless Ok). With a limit, only a regular file
    // of at most `maxBytes` bytes is read: a FIFO, a device or a folder is NotAFile.
    static Read readAll(const std::string& path, std::string& out, std::size_t maxBytes = kNoLimit);
    // Why a read gave `r`, for a message ("Permission denied", "not a regular file"); for Failed,
    // call it before anything else changes errno.
    static std::string describe(Read r, std::size_t maxBytes = kNoLimit);
    // Creates the directory if needed. False when the file could not be written (the reason in
    // `error`); the old one stays. A failed sync of the directory after the rename is not a failure.
    static bool writeAtomic(const std::string& path, const std::string& text, int mode = 0644,
                            std::string* error = nullptr);
    // Renames to "<path>.damaged-<unix seconds>" (then "-2", "-3"... if taken). The new name, or empty.
    static std::string moveAside(const std::string& path);
    // Writes `text` to a new file named as moveAside would name it, never replacing one. The name,
    // or empty (errno says why).
    static std::string keepCopy(const std::string& path, const std::string& text);
    // Appends one line with a single write. If the file ends in a torn line (a crash mid-write), the
    // new line starts on a line of its own.
    static bool appendLine(const std::string& path, const std::string& line);
};

} // namespace qe
