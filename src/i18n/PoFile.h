#pragma once
// Reader for the gettext PO files that hold the text dictionaries (content/i18n/*.po). Each entry maps
// a text key (msgid) to the text in one language (msgstr). Only what the dictionaries use is read:
// single-line and continued strings, the escapes \n \t \r \" \\, and comments. The header entry (empty
// msgid) is skipped. msgctxt and plural forms are rejected, because a key must name exactly one text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

struct PoEntry {
    std::string key;
    std::string text;
};

// Replaces `out` with the entries in file order. On failure `out` is left untouched and `error`
// reads "line N: what went wrong" (readPo puts the path in front).
bool parsePo(std::string_view text, std::vector<PoEntry>& out, std::string& error);
// Only a regular file of at most kMaxDictionaryBytes is read: /dev/zero in its place would never end.
constexpr std::size_t kMaxDictionaryBytes = 8 << 20;
bool readPo(const std::string& path, std::vector<PoEntry>& out, std::string& error);

} // namespace i18n
