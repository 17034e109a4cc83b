#include "platform/file/TextFile.h"

#include "platform/settings/DataFile.h"

#include <cerrno>
#include <system_error>

namespace qe {

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
    std::string text;
    switch (DataFile::readAll(path, text)) {
    case DataFile::Read::Ok:
        out = std::move(text);
        return true;
    case DataFile::Read::Missing:
        error = std::generic_category().message(ENOENT);
        return false;
    case DataFile::Read::Failed:
        break;
    }
    // errno as readAll left it; std::error_code's text, unlike strerror, is safe on any thread.
    error = std::generic_category().message(errno);
    return false;
}

} // namespace qe
