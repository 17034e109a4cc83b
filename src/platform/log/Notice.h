#pragma once
// Failures a player must know about (a save that failed, settings put aside, a language that did not
// load), as opposed to the debug log. The platform posts them with the dictionary key of the text
// the game shows and the English line it also writes to stderr; the game shows each one once, in the
// player's language, and falls back to the English line when the dictionary has no text for it.
#include <string>
#include <vector>

namespace qe {

struct PlayerNotice {
    std::string key;  // dictionary key of the text shown to the player
    std::string text; // what happened, in English, as told on stderr
};

struct NoticeBoard {
    std::vector<PlayerNotice> pending; // not shown yet
    std::vector<PlayerNotice> posted;  // every notice of this run, for the headless dump

    void post(const std::string& key, const std::string& text) {
        pending.push_back({key, text});
        posted.push_back({key, text});
    }
    std::vector<PlayerNotice> take() {
        std::vector<PlayerNotice> out;
        out.swap(pending);
        return out;
    }
};

} // namespace qe
