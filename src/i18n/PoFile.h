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

// One fault in a PO text: the line it was found on and what is wrong there. `droppedKey` names the
// entry the fault cost when its key was read whole; empty when no entry or only a part of a key was lost.
struct PoProblem {
    int line = 0;
    std::string what;
    std::string droppedKey;
};

// Everything a PO text still yields: the sound entries in file order and one problem per fault.
struct PoReading {
    std::vector<PoEntry> entries;
    std::vector<PoProblem> problems;
};

// Reads past faults: an entry with a fault in it is dropped (with its continuation lines), a stray line
// on its own is skipped, and every other entry is kept. Of two entries with one key the first stays.
PoReading parsePoSoftly(std::string_view text);
// Strict: replaces `out` with the entries in file order only when the text has no fault. On failure
// `out` is left untouched and `error` reads "line N: what went wrong" for the first fault (readPo puts
// the path in front).
bool parsePo(std::string_view text, std::vector<PoEntry>& out, std::string& error);
// Only a regular file of at most kMaxDictionaryBytes is read: /dev/zero in its place would never end.
constexpr std::size_t kMaxDictionaryBytes = 8 << 20;
bool readPo(const std::string& path, std::vector<PoEntry>& out, std::string& error);
// parsePoSoftly on a file; false (with "path: cannot open the file (why)") only when it cannot be read.
bool readPoSoftly(const std::string& path, PoReading& out, std::string& error);

} // namespace i18n
