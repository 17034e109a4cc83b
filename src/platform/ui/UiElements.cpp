/*
 * Counts and edits field text by UTF-8 code point, treating bytes of the form 10xxxxxx as
 * continuations; type and setText both pass through clip, so they obey the same limit.
 */
#include "platform/ui/UiElements.h"

namespace qe {

int utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
// Keeps at most `limit` code points of s.
std::string clip(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // This byte starts the first code point past the limit, so cutting here splits no
            // sequence.
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}
} // namespace

void TextInput::type(const std::string& utf8) {
    text = clip(text + utf8, characterLimit);
}

void TextInput::setText(const std::string& utf8) {
    text = clip(utf8, characterLimit);
}

void TextInput::backspace() {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    // Steps back to the lead byte, so a whole code point goes.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

} // namespace qe
