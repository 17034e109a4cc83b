#pragma once
// UTF-8 and the rules for player names. Letters are told and case is folded with the character
// tables of Unicode (C.UTF-8, held in a locale object of our own: the process locale is never
// touched), so "İLKAY", "ilkay" and "Ilkay" are one name and so are "ΣΟΦΟΣ" and "σοφος".
#include <string>
#include <string_view>
#include <vector>

namespace server {

bool validUtf8(std::string_view text);
// The code points of valid UTF-8 text; false (and `out` as it was) for anything else.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);
std::string encodeUtf8(const std::vector<char32_t>& text);

// False when the Unicode tables cannot be loaded; names cannot then be checked.
bool unicodeTablesLoaded();
bool isLetter(char32_t c);
char32_t foldCase(char32_t c);

inline constexpr int minNameLength = 3;
inline constexpr int maxNameLength = 15;

enum class NameProblem { none, length, characters };

struct NameCheck {
    NameProblem problem = NameProblem::none;
    std::string name; // trimmed, as it will be shown
    std::string key;  // case-folded: two names with one key are the same name
};

// A name is 3 to 15 characters after trimming white space at both ends: letters of any script,
// digits, spaces, '_' and '-'. `text` must be valid UTF-8.
NameCheck checkName(std::string_view text);
std::string nameKey(std::string_view name);
// The code points of valid UTF-8 text without the white space at both ends (a search text).
std::vector<char32_t> trimmedPoints(std::string_view text);

} // namespace server
