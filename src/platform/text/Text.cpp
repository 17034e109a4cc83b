/*
 * Turns numbers into text and back, and changes case or encodes text byte by byte, keeping no
 * state between calls. Each parser reads into a local and assigns its output only after the whole
 * text has been accepted. groupThousands builds on formatInt, and the case functions share two
 * folding helpers that pass every byte outside the ASCII letters through, so UTF-8 sequences
 * survive.
 */
#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qe {
namespace {
char lowerOf(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperOf(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string formatInt(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no check.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool parseInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    long long value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // refused only by the end-pointer test.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool parseFloat(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars would also read "inf" and "nan"; only the plain decimal forms are numbers to us.
    // (A leading '+' gets past this filter but from_chars refuses it.)
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string formatFloat(double value, int decimals) {
    // The clamp also keeps the buffer large enough: a sign, 309 digits, a point and 30 decimals
    // make 341 characters.
    decimals = std::clamp(decimals, 0, 30);
    char buf[400]; // the largest double in fixed notation has 309 digits
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    // With two decimals, -0.004 becomes "-0.00" and loses its sign; "-0.01" contains a 1 and keeps
    // it.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string groupThousands(long long value, char sep) {
    std::string digits = formatInt(value);
    std::size_t first = (digits[0] == '-') ? 1 : 0;
    std::string out = digits.substr(0, first);
    std::size_t count = digits.size() - first;
    for (std::size_t i = 0; i < count; ++i) {
        // For 1234567 the count is 7, so separators go in before i = 1 and i = 4, giving 1,234,567
        // with a comma. The i > 0 test stops 123456 from starting with one.
        if (i > 0 && (count - i) % 3 == 0) out += sep;
        out += digits[first + i];
    }
    return out;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lowerOf(c);
    return out;
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperOf(c);
    return out;
}

bool asciiIEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerOf(a[i]) != lowerOf(b[i])) return false;
    return true;
}

std::string percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give table indexes 0 to 15 after the shift; 0xC3
    // becomes "%C3".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace qe
