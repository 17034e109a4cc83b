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
    std::vector<PoEntry> entries;
    std::string error;

    bool line(int n, std::string_view s) {
        s = trimmed(s);
        if (s.empty() || s.front() == '#') {
            field_ = nullptr;
            return true;
        }
        if (s.front() == '"') {
            if (!field_) return fail(n, "string without msgid or msgstr before it");
            return quoted(n, s, *field_);
        }
        size_t end = 0;
        while (end < s.size() && !isSpace(s[end]) && s[end] != '"')
            ++end;
        std::string_view word = s.substr(0, end);
        std::string_view rest = trimmed(s.substr(end));
        if (word == "msgid") return startId(n, rest);
        if (word == "msgstr") return startStr(n, rest);
        if (word == "msgctxt") return fail(n, "msgctxt is not supported: a key names one text");
        if (word == "msgid_plural" || word.starts_with("msgstr["))
            return fail(n, "plural forms are not supported");
        return fail(n, "unknown keyword \"" + std::string(word) + "\"");
    }

    bool end() {
        if (idLine_ == 0) return true;
        if (!hasStr_) return fail(idLine_, "msgid without msgstr");
        return finish();
    }

private:
    std::unordered_map<std::string, int> firstLine_;
    std::string id_, str_;
    int idLine_ = 0; // line of the pending msgid, 0 when none
    bool hasStr_ = false;
    bool headerSeen_ = false;
    std::string* field_ = nullptr; // where continuation strings go

    bool fail(int n, const std::string& what) {
        error = "line " + std::to_string(n) + ": " + what;
        return false;
    }

    bool quoted(int n, std::string_view s, std::string& into) {
        std::string what;
        if (!readQuoted(s, into, what)) return fail(n, what);
        return true;
    }

    bool startId(int n, std::string_view rest) {
        if (!end()) return false;
        id_.clear();
        str_.clear();
        idLine_ = n;
        hasStr_ = false;
        field_ = &id_;
        return quoted(n, rest, id_);
    }

    bool startStr(int n, std::string_view rest) {
        if (idLine_ == 0) return fail(n, "msgstr without msgid");
        if (hasStr_) return fail(n, "second msgstr for one msgid");
        hasStr_ = true;
        field_ = &str_;
        return quoted(n, rest, str_);
    }

    bool finish() {
        int line = idLine_;
        idLine_ = 0;
        field_ = nullptr;
        if (id_.empty()) {
            if (headerSeen_) return fail(line, "second header entry (empty msgid)");
            headerSeen_ = true;
            return true;
        }
        auto [it, added] = firstLine_.emplace(id_, line);
        if (!added)
            return fail(line,
                        "duplicate key \"" + id_ + "\" (first at line " + std::to_string(it->second) + ")");
        entries.push_back({id_, str_});
        return true;
    }
};

} // namespace

bool parsePo(std::string_view text, std::vector<PoEntry>& out, std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Parser parser;
    int n = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!parser.line(++n, line)) {
            error = parser.error;
            return false;
        }
    }
    if (!parser.end()) {
        error = parser.error;
        return false;
    }
    out = std::move(parser.entries);
    return true;
}

bool readPo(const std::string& path, std::vector<PoEntry>& out, std::string& error) {
    std::string content, why;
    if (!qe::readTextFile(path, content, why, kMaxDictionaryBytes)) {
        error = path + ": cannot open the file (" + why + ")";
        return false;
    }
    if (!parsePo(content, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace i18n
