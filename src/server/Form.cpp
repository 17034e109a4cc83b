/*
 * Splits a URL-encoded form body at each "&" and decodes names and values into fields kept in the
 * order they came. The first problem ends the parsing, and out is written only when the whole body
 * was good. Names are unique in a parsed form, so find has one match at most.
 */
#include "server/Form.h"

#include "server/Text.h"

namespace server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

FormProblem decode(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" passes, "%4" does not.
            if (i + 2 >= in.size()) return FormProblem::badEscape;
            int high = hexValue(in[i + 1]);
            int low = hexValue(in[i + 2]);
            if (high < 0 || low < 0) return FormProblem::badEscape;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
        // Counted in decoded bytes inside the loop, so an overlong field stops early.
        if (out.size() > maxFieldBytes) return FormProblem::fieldTooLong;
    }
    // Checked on the whole result, because one character may span several escapes, as in "%C3%A9".
    return validUtf8(out) ? FormProblem::none : FormProblem::invalidUtf8;
}

} // namespace

const std::string* Form::find(std::string_view name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

std::string Form::value(std::string_view name) const {
    const std::string* v = find(name);
    // A missing field and an empty one look the same here; find tells them apart.
    return v ? *v : std::string();
}

FormProblem parseForm(std::string_view body, Form& out) {
    Form form;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view piece = body.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        if (form.fields.size() == maxFormFields) return FormProblem::tooManyFields;
        size_t eq = piece.find('=');
        std::string name;
        std::string value;
        // Without "=" the whole piece is the name and the value stays empty. Only the first "="
        // splits, so "a=b=c" gives the value "b=c".
        if (FormProblem p = decode(piece.substr(0, eq), name); p != FormProblem::none) return p;
        if (eq != std::string_view::npos)
            if (FormProblem p = decode(piece.substr(eq + 1), value); p != FormProblem::none) return p;
        // Names are compared after decoding, so "a" and "%61" count as the same field.
        if (form.find(name)) return FormProblem::repeatedField;
        form.fields.emplace_back(std::move(name), std::move(value));
    }
    out = std::move(form);
    return FormProblem::none;
}

} // namespace server
