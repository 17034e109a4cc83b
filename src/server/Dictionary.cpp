/*
 * Keeps one key-to-text table per language and looks texts up in it. The value of a Language is
 * its index in texts_, so the enum, the file codes and languageCount have to change together, and
 * English must stay 0 because both the key check and the fallback use table 0.
 */
#include "server/Dictionary.h"

#include "i18n/PoFile.h"

namespace server {

Language languageFromName(std::string_view name) {
    if (name == "Turkish") return Language::turkish;
    if (name == "Spanish") return Language::spanish;
    if (name == "Greek") return Language::greek;
    if (name == "Romanian") return Language::romanian;
    return Language::english;
}

const char* languageFileCode(Language language) {
    switch (language) {
    case Language::english:
        return "en";
    case Language::turkish:
        return "tr";
    case Language::spanish:
        return "es";
    case Language::greek:
        return "el";
    case Language::romanian:
        return "ro";
    }
    return "en";
}

bool Dictionary::load(const std::string& folder, std::string& error) {
    // The tables are built apart from texts_, so a failed load leaves the texts already in use
    // untouched.
    std::array<std::unordered_map<std::string, std::string>, languageCount> texts;
    for (int i = 0; i < languageCount; ++i) {
        std::vector<i18n::PoEntry> entries;
        std::string path = folder + "/" + languageFileCode(static_cast<Language>(i)) + ".po";
        if (!i18n::readPo(path, entries, error)) return false;
        for (auto& entry : entries)
            texts[static_cast<size_t>(i)][entry.key] = std::move(entry.text);
    }
    // Only keys of English are looked for; an extra key in another language passes.
    for (int i = 1; i < languageCount; ++i)
        for (const auto& [key, text] : texts[0])
            if (!texts[static_cast<size_t>(i)].count(key)) {
                error = folder + "/" + languageFileCode(static_cast<Language>(i)) + ".po lacks the key '" +
                        key + "'";
                return false;
            }
    texts_ = std::move(texts);
    return true;
}

const std::string& Dictionary::text(Language language, const std::string& key) const {
    const auto& own = texts_[static_cast<size_t>(language)];
    if (auto it = own.find(key); it != own.end()) return it->second;
    if (auto it = texts_[0].find(key); it != texts_[0].end()) return it->second;
    // This returns the caller's own string, so the result must not outlive the key passed in.
    return key;
}

} // namespace server
