/*
 * Decodes UTF-8 into code points, tests and folds those points, and encodes them again. A player
 * name goes through checkName: decode, trim, count, test the characters, then encode the name and
 * derive its key with nameKey. Letter tests and folding past ASCII share one locale object, made
 * on first use; ASCII is handled without it, so unicodeTablesLoaded tells whether other scripts
 * can be judged.
 */
#include "server/Text.h"

#include <locale.h>
#include <wctype.h>

namespace server {
namespace {

locale_t unicodeTables() {
    // Made once, never freed: every thread reads it.
    static const locale_t tables = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return tables;
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Of the white space only the plain space passes, so a no-break space inside a name is refused.
bool isNameCharacter(char32_t c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-' || isLetter(c);
}

} // namespace

bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes: C0 80 would decode to 0, below 0x80, and
        // is refused as overlong.
        char32_t least = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must lie inside the text: a
        // text of just C3 gives 1 >= 1 and fails before the read.
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            c = (c << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode's end are not UTF-8.
        if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        points.push_back(c);
        i += 1 + extra;
    }
    out = std::move(points);
    return true;
}

bool validUtf8(std::string_view text) {
    std::vector<char32_t> points;
    return decodeUtf8(text, points);
}

// Expects points that decodeUtf8 would accept. U+0130 takes two bytes: 0xC0 | 4 and 0x80 | 0x30,
// so C4 B0.
std::string encodeUtf8(const std::vector<char32_t>& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool unicodeTablesLoaded() {
    return unicodeTables() != static_cast<locale_t>(nullptr);
}

bool isLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    locale_t tables = unicodeTables();
    // Without the tables no character past ASCII counts as a letter.
    return tables && iswalpha_l(static_cast<wint_t>(c), tables);
}

// Maps one point to one point, so folding keeps the number of characters though the bytes may
// shrink: İ takes two, i one.
char32_t foldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    locale_t tables = unicodeTables();
    if (!tables) return c;
    // Up, then down: final sigma, long s and the Turkish dotless and dotted i all meet their plain
    // lower-case letters this way (ı → I → i, İ → i, ς → Σ → σ).
    wint_t up = towupper_l(static_cast<wint_t>(c), tables);
    return static_cast<char32_t>(towlower_l(up, tables));
}

NameCheck checkName(std::string_view text) {
    NameCheck check;
    std::vector<char32_t> points;
    if (!decodeUtf8(text, points)) {
        check.problem = NameProblem::characters;
        return check;
    }
    size_t begin = 0;
    size_t end = points.size();
    while (begin < end && isWhiteSpace(points[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(points[end - 1]))
        --end;
    std::vector<char32_t> name(points.begin() + static_cast<long>(begin),
                               points.begin() + static_cast<long>(end));
    // Code points are counted, not bytes: "ΣΟΦΟΣ" is 5 long though it takes 10 bytes. Length is
    // tested first, so "a!" is reported as length, not characters.
    if (name.size() < static_cast<size_t>(minNameLength) ||
        name.size() > static_cast<size_t>(maxNameLength)) {
        check.problem = NameProblem::length;
        return check;
    }
    for (char32_t c : name)
        if (!isNameCharacter(c)) {
            check.problem = NameProblem::characters;
            return check;
        }
    check.name = encodeUtf8(name);
    // Name and key are filled only once every test has passed; after a problem both stay empty.
    check.key = nameKey(check.name);
    return check;
}

std::string nameKey(std::string_view name) {
    std::vector<char32_t> points;
    if (!decodeUtf8(name, points)) return std::string(name);
    for (char32_t& c : points)
        c = foldCase(c);
    return encodeUtf8(points);
}

// Bad UTF-8 and text of white space alone both give an empty list. The end is trimmed first and
// begin stops at it, so the range is never inverted.
std::vector<char32_t> trimmedPoints(std::string_view text) {
    std::vector<char32_t> points;
    if (!decodeUtf8(text, points)) return {};
    size_t end = points.size();
    while (end > 0 && isWhiteSpace(points[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && isWhiteSpace(points[begin]))
        ++begin;
    return {points.begin() + static_cast<long>(begin), points.begin() + static_cast<long>(end)};
}

} // namespace server
