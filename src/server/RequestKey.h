#pragma once
// The request key: MD5 (lower-case hex) of uuid + secret + key material + operation name. The key
// material is made of the operation's own fields, joined with no separator.
#include "server/Form.h"

#include <string>
#include <string_view>
#include <vector>

namespace server {

// The names of the fields whose values make up an operation's key material, in order; empty for an
// operation whose key has no material (and for one this service does not know).
const std::vector<std::string>& keyMaterialFields(std::string_view operation);

std::string keyMaterial(std::string_view operation, const Form& form);
std::string requestKey(std::string_view uuid, std::string_view secret, std::string_view material,
                       std::string_view operation);
// Compares in time that depends on the lengths only, so a forger learns nothing from the timing.
bool sameKey(std::string_view a, std::string_view b);
bool keyMatches(std::string_view operation, const Form& form, std::string_view secret);

} // namespace server
