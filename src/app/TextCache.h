#pragma once
// Text rendered by SDL_ttf (DejaVu Sans, anti-aliased) into GL textures, cached by what was drawn.
// Text is rendered white and tinted when drawn, so a colour change or fade costs no new texture.
// Entries not drawn for a while are dropped, so changing numbers (a clock, a score) do not pile up.
#include "app/TextureCache.h"
#include "platform/ui/UiElements.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace qe {

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::uint64_t keepFrames = 120; // an entry unused this many frames is dropped
    size_t maxEntries = 512;

    // The text at pixelSize (real pixels), wrapped to wrapWidth pixels when wrapWidth > 0 (lines
    // aligned as align), or null for empty text or a missing font.
    const Texture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align);
    // Height of one line at pixelSize, for a caret in an empty field.
    int lineHeight(int pixelSize, bool bold);
    void endFrame(); // ages entries and drops old ones
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    std::map<Key, Entry> entries_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::uint64_t frame_ = 0;
    bool fontErrorLogged_ = false;

    TTF_Font* font(int pixelSize, bool bold);
};

} // namespace qe
