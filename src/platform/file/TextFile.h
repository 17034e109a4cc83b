#pragma once
// Reading a whole file into memory: scripts, picture lists, dictionaries, the device id.
#include <string>

namespace qe {

// The whole file as it is on disk, bytes unchanged. False when it cannot be read (missing, a
// folder, no permission): `out` is left as it was and `error` says why ("No such file or
// directory", "Is a directory", ...) for the caller to put after its own words and the path.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

} // namespace qe
