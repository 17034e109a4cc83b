#pragma once
// Files of our own in the data directory, written so that a crash never leaves half a file:
// whole files go to "<file>.tmp", are synced and renamed over the old one (then the directory is
// synced); a damaged file is kept aside under a new name so nothing a player had is ever lost.
#include <string>

namespace qe {

class DataFile {
public:
    enum class Read { Ok, Missing, Failed };
    static Read readAll(const std::string& path, std::string& out);
    // Creates the directory if needed. False when the file could not be written (the reason in
    // `error`); the old one stays. A failed sync of the directory after the rename is not a failure.
    static bool writeAtomic(const std::string& path, const std::string& text, int mode = 0644,
                            std::string* error = nullptr);
    // Renames to "<path>.damaged-<unix seconds>" (then "-2", "-3"... if taken). The new name, or empty.
    static std::string moveAside(const std::string& path);
    // Appends one line with a single write. If the file ends in a torn line (a crash mid-write), the
    // new line starts on a line of its own.
    static bool appendLine(const std::string& path, const std::string& line);
};

} // namespace qe
