/*
 * Puts a non-throwing parse around nlohmann's parser and copies scalar JSON values into C++
 * variables when type and range fit. The header's model, optional and list readers come down to
 * these overloads, so a refused value must leave the output unwritten.
 */
#include "platform/json/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qe {

bool parseJson(const std::string& text, Json& out, std::string* error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

namespace {
template <class Int> bool readInteger(const Json& in, Int& out) {
    // Unsigned goes first because is_number_integer() is true for unsigned values as well:
    // 18446744073709551615 fetched as int64 would turn into -1 and pass the range test below.
    if (in.is_number_unsigned()) {
        auto v = in.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (in.is_number_integer()) {
        auto v = in.get<std::int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}
} // namespace

bool readValue(const Json& in, int& out) {
    return readInteger(in, out);
}
bool readValue(const Json& in, long long& out) {
    return readInteger(in, out);
}

bool readValue(const Json& in, bool& out) {
    if (!in.is_boolean()) return false;
    out = in.get<bool>();
    return true;
}

bool readValue(const Json& in, double& out) {
    if (!in.is_number()) return false;
    out = in.get<double>();
    return true;
}

bool readValue(const Json& in, float& out) {
    double v = 0;
    // A double such as 1e39 is refused here, since converting it to float would be undefined
    // behaviour.
    if (!readValue(in, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool readValue(const Json& in, std::string& out) {
    if (!in.is_string()) return false;
    out = in.get<std::string>();
    return true;
}

} // namespace qe
