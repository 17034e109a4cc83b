/*
 * Renders strings to textures and keeps them by text, size, weight, wrap width and alignment.
 * get() finds or makes an entry and stamps it with frame_; endFrame() advances that counter and
 * evicts, so it must follow the frame's last use of the returned pointers. Until then they stay
 * valid, as inserting into a std::map moves no entries.
 */
#include "app/TextCache.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <vector>

namespace qe {

TextCache::TextCache() = default;

// Textures and fonts are released here, so the GL context and SDL_ttf must still be up.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        releaseTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto key = std::make_pair(bold, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldFont : regularFont;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // Both weights share the flag, so only the first font failure is logged.
    if (!f && !fontErrorLogged_) {
        logLine("text: cannot open font " + path + " (" + TTF_GetError() + ")");
        fontErrorLogged_ = true;
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Null is stored too: a font that fails to open is tried once per size and weight.
    fonts_.emplace(key, f);
    return f;
}

int TextCache::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(std::clamp(pixelSize, 1, 512), bold);
    return f ? TTF_FontHeight(f) : pixelSize;
}

const Texture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                              HAlign align) {
    if (text.empty() || pixelSize < 1) return nullptr;
    pixelSize = std::min(pixelSize, 512);
    // The key holds the limited values, so sizes 600 and 512 share an entry, as do wrap widths -1
    // and 0.
    Key key{text, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* f = font(pixelSize, bold);
        if (!f) return nullptr;
        int wrapped = align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
        // Alignment is a setting of the font, which other texts share, so it is set before each
        // render.
        TTF_SetFontWrappedAlign(f, wrapped);
        // A wrap length of 0 breaks only at newlines.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
        Entry e;
        if (s) {
            e.texture = uploadSurface(s, false);
            SDL_FreeSurface(s);
        }
        // A failed render is kept with texture id 0, which gives null without rendering again
        // every frame.
        it = entries_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames at 120, an entry last used at frame 0 survives frame 120 and goes at
        // 121.
        if (frame_ - it->second.lastUsed > keepFrames) {
            releaseTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (entries_.size() <= maxEntries) return;
    // Still too many (a screen full of changing text): drop the least recently drawn.
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    for (auto& [key, e] : entries_)
        byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // 515 entries with a limit of 512 lose the three oldest. The early return above keeps the
    // subtraction from wrapping.
    for (size_t i = 0; i < byAge.size() - maxEntries; ++i) {
        auto found = entries_.find(byAge[i].second);
        releaseTexture(found->second.texture);
        entries_.erase(found);
    }
}

} // namespace qe
