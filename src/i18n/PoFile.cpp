/*
 * Turns PO text into key and text pairs plus a list of faults. parsePoSoftly cuts the text into
 * lines and feeds them to a Parser, which holds one pending entry and stores it only when the next
 * msgid or the end of the text arrives. A fault drops an entry that is still open and starts
 * skipping. parsePo and readPo refuse a text with a fault, while readPoSoftly hands over entries
 * and faults together.
 */
#include "i18n/PoFile.h"

#include "platform/file/TextFile.h"

#include <unordered_map>

namespace i18n {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (isSpace(s.front())))
        s.remove_prefix(1);
    // The carriage return is cut here because the text is split at line feeds alone, so files with
    // CRLF endings read the same.
    while (!s.empty() && (isSpace(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Reads one quoted string that must make up the whole of `s`; appends its value to `value`.
bool readQuoted(std::string_view s, std::string& value, std::string& what) {
    if (s.empty() || s.front() != '"') {
        what = "expected a quoted string";
        return false;
    }
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            value += s[i];
            continue;
        }
        // A backslash as the last character leaves i at the end of s, which the check after the
        // loop reports as an unterminated string.
        if (++i == s.size()) break;
        switch (s[i]) {
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        case '"':
            value += '"';
            break;
        case '\\':
            value += '\\';
            break;
        default:
            what = std::string("unknown escape \\") + s[i];
            return false;
        }
    }
    if (i >= s.size()) {
        what = "unterminated string";
        return false;
    }
    if (i + 1 != s.size()) {
        what = "unexpected text after the closing quote";
        return false;
    }
    return true;
}

class Parser {
public:
    PoReading reading;

    void line(int n, std::string_view s) {
        s = trimmed(s);
        // A blank line ends both continuation and skipping. It closes the entry only once its
        // msgstr has been seen; a blank line between msgid and msgstr leaves the entry open, so
        // the msgstr may still follow.
        if (s.empty()) {
            field_ = nullptr;
            skipping_ = false;
            closed_ = hasStr_;
            return;
        }
        // A comment ends continuation too: a quoted string right after it has no field to go to
        // and is reported.
        if (s.front() == '#') {
            field_ = nullptr;
            return;
        }
        // The keyword ends at a space, a tab or a quote, so a msgid with its string directly
        // attached also reads. On a line that begins with a quote the word stays empty, which
        // marks a continuation string.
        size_t end = 0;
        if (s.front() != '"')
            while (end < s.size() && !isSpace(s[end]) && s[end] != '"')
                ++end;
        std::string_view word = s.substr(0, end);
        std::string_view rest = trimmed(s.substr(end));
        if (skipping_) {
            // What follows a fault belongs to the broken entry, up to the next entry's msgid.
            if (word != "msgid") return;
            if (ownMsgid_) {
                ownMsgid_ = false;
                return;
            }
            skipping_ = false;
        }
        if (word.empty()) {
            if (!field_) return broken(n, "string without msgid or msgstr before it");
            return quoted(n, rest, *field_);
        }
        if (word == "msgid") return startId(n, rest);
        if (word == "msgstr") return startStr(n, rest);
        if (word == "msgctxt") {
            broken(n, "msgctxt is not supported: a key names one text");
            ownMsgid_ = true;
            return;
        }
        if (word == "msgid_plural" || word.starts_with("msgstr["))
            return broken(n, "plural forms are not supported");
        broken(n, "unknown keyword \"" + std::string(word) + "\"");
    }

    // Settles the pending entry: stored when it has its msgstr, dropped otherwise. startId calls
    // this as well, so the last entry of a text needs the extra call from parsePoSoftly.
    void end() {
        if (idLine_ == 0) return;
        if (!hasStr_) return drop(idLine_, "msgid without msgstr", true);
        finish();
    }

private:
    std::unordered_map<std::string, int> firstLine_;
    std::string id_, str_;
    int idLine_ = 0;        // line of the pending msgid, 0 when none
    bool hasStr_ = false;   // the pending entry has its msgstr
    bool closed_ = false;   // ... and a blank line after it, so a later fault is not its own
    bool skipping_ = false; // after a fault, until the next entry starts
    bool ownMsgid_ = false; // the next msgid still belongs to the broken entry (after msgctxt)
    bool headerSeen_ = false;
    std::string* field_ = nullptr; // where continuation strings go

    void report(int n, const std::string& what, std::string key) {
        reading.problems.push_back({n, what, std::move(key)});
    }

    // Forgets the pending entry because of a fault found at line `n`; `keyWhole` when the fault lies
    // past the key, so the key can be named.
    void drop(int n, const std::string& what, bool keyWhole) {
        report(n, what, keyWhole ? id_ : std::string());
        idLine_ = 0;
        hasStr_ = false;
        field_ = nullptr;
    }

    // A fault at line `n`: it costs the entry it interrupts, and the lines after it up to the next entry.
    void broken(int n, const std::string& what, bool inKey = false) {
        // A closed entry is complete and stays pending through the fault; it is stored at the next
        // msgid that starts an entry or at the end of the text.
        if (idLine_ != 0 && !closed_)
            drop(n, what, !inKey);
        else
            report(n, what, {});
        field_ = nullptr;
        skipping_ = true;
    }

    void quoted(int n, std::string_view s, std::string& into) {
        std::string what;
        // The address tells which field was being filled: a fault inside id_ leaves only part of
        // the key, so the problem does not name it.
        if (!readQuoted(s, into, what)) broken(n, what, &into == &id_);
    }

    void startId(int n, std::string_view rest) {
        // Must come before the clearing below, as id_ and str_ still hold the previous entry.
        end();
        id_.clear();
        str_.clear();
        idLine_ = n;
        hasStr_ = false;
        closed_ = false;
        field_ = &id_;
        quoted(n, rest, id_);
    }

    void startStr(int n, std::string_view rest) {
        if (idLine_ == 0 || closed_) return broken(n, "msgstr without msgid");
        if (hasStr_) return broken(n, "second msgstr for one msgid");
        hasStr_ = true;
        field_ = &str_;
        quoted(n, rest, str_);
    }

    void finish() {
        // The pending state is reset before the checks because each of them can return early; the
        // line number is kept for their reports.
        int line = idLine_;
        idLine_ = 0;
        hasStr_ = false;
        field_ = nullptr;
        if (id_.empty()) {
            if (headerSeen_) return report(line, "second header entry (empty msgid)", {});
            headerSeen_ = true;
            return;
        }
        // Only entries that got this far are recorded, so when a broken entry is followed by a
        // sound one with the same key, the sound one counts as the first and is kept. A duplicate
        // is reported without a dropped key, since the key still has its first text.
        auto [it, added] = firstLine_.emplace(id_, line);
        if (!added)
            return report(
                line, "duplicate key \"" + id_ + "\" (first at line " + std::to_string(it->second) + ")", {});
        reading.entries.push_back({id_, str_});
    }
};

} // namespace

PoReading parsePoSoftly(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
    // keyword.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Parser parser;
    int n = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a line feed is still read, and a text that ends in one yields no
        // extra empty line.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        parser.line(++n, line);
    }
    parser.end();
    return std::move(parser.reading);
}

bool parsePo(std::string_view text, std::vector<PoEntry>& out, std::string& error) {
    PoReading reading = parsePoSoftly(text);
    if (!reading.problems.empty()) {
        const PoProblem& first = reading.problems.front();
        error = "line " + std::to_string(first.line) + ": " + first.what;
        return false;
    }
    out = std::move(reading.entries);
    return true;
}

bool readPo(const std::string& path, std::vector<PoEntry>& out, std::string& error) {
    // Read into a local first, so out keeps its old content when the file cannot be read or has a
    // fault.
    PoReading reading;
    if (!readPoSoftly(path, reading, error)) return false;
    if (!reading.problems.empty()) {
        const PoProblem& first = reading.problems.front();
        error = path + ": line " + std::to_string(first.line) + ": " + first.what;
        return false;
    }
    out = std::move(reading.entries);
    return true;
}

bool readPoSoftly(const std::string& path, PoReading& out, std::string& error) {
    std::string content, why;
    if (!qe::readTextFile(path, content, why, kMaxDictionaryBytes)) {
        error = path + ": cannot open the file (" + why + ")";
        return false;
    }
    out = parsePoSoftly(content);
    return true;
}

} // namespace i18n
