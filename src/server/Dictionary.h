#pragma once
// The service's own texts (content/server/i18n/*.po): what a player reads in a refusal or a
// confirmation, in the language the request names in "lang".
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

enum class Language { english, turkish, spanish, greek, romanian };
inline constexpr int languageCount = 5;

// "Turkish", "Spanish", "Greek" and "Romanian" name those languages; anything else is English.
Language languageFromName(std::string_view name);
const char* languageFileCode(Language language); // "en", "tr", ...

class Dictionary {
public:
    // Reads the five files of the folder. False with the reason when one is missing or broken, or
    // when a language lacks a key that English has.
    bool load(const std::string& folder, std::string& error);

    // The text of the key in the language; English where the language lacks it; the key itself
    // where English lacks it too, so a missing text shows as its key instead of nothing.
    const std::string& text(Language language, const std::string& key) const;

private:
    std::array<std::unordered_map<std::string, std::string>, languageCount> texts_;
};

} // namespace server
