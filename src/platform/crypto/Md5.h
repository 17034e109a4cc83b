#pragma once
// MD5 of a byte string, as 32 lower-case hex digits. Only for the web service's request key; it is
// not a security measure.
#include <string>

namespace qe {

// Empty string if the crypto library refuses (e.g. a system that forbids MD5); never throws.
std::string md5Hex(const std::string& data);

} // namespace qe
