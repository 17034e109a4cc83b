#pragma once
// Reading a whole file into memory: scripts, picture lists, dictionaries, the device id.
#include "platform/settings/DataFile.h"

#include <string>

namespace qe {

// The whole file as it is on disk, bytes unchanged. False when it cannot be read (missing, a
// folder, no permission): `out` is left as it was and `error` says why ("No such file or
// directory", "Is a directory", ...) for the caller to put after its own words and the path.
// With `maxBytes`, only a regular file of at most that size is read ("not a regular file",
// "larger than N bytes"): what content and data files are read with.
bool readTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes = DataFile::kNoLimit);

} // namespace qe
