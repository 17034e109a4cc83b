/*
 * Reads into a local string first, so a failed read leaves the caller's text alone and only fills
 * `error`.
 */
#include "platform/file/TextFile.h"

namespace qe {

bool readTextFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
    std::string text;
    DataFile::Read r = DataFile::readAll(path, text, maxBytes);
    if (r == DataFile::Read::Ok) {
        out = std::move(text);
        return true;
    }
    error = DataFile::describe(r, maxBytes);
    return false;
}

} // namespace qe
