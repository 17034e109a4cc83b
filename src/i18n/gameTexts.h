#pragma once
// A game's name and the one line that says how it scores, in the current language, by catalogue
// index: the dictionary keys "gamename<index>" and "gamegoal<index>" (0 to 89), shown on the prize
// ladder before a competition game and on the practice page.
#include <string>

namespace gameTexts {

inline std::string nameKey(int index) {
    return "gamename" + std::to_string(index);
}
inline std::string goalKey(int index) {
    return "gamegoal" + std::to_string(index);
}

// Empty for an index outside the catalogue or without a text provider.
std::string name(int index);
std::string goal(int index);
// "★ 13   ★★ 20   ★★★ 27": the least score for each rating, with no words to translate.
std::string starGoals(int target);

} // namespace gameTexts
