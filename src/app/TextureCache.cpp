/*
 * Turns SDL surfaces into GL textures and caches pictures by stem. picture() reads the file,
 * uploadSurface() converts, premultiplies and uploads it, and the result stays in textures_ until
 * the destructor, even when it failed. Texture is a plain handle whose copies share one GL id, so
 * exactly one holder may release it. Everything here that touches a texture needs the GL context
 * to be current.
 */
#include "app/TextureCache.h"

#include "platform/log/Log.h"

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>

namespace qe {

Texture uploadSurface(SDL_Surface* surface, bool mipmaps) {
    Texture t;
    if (!surface) return t;
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, which is what GL_RGBA reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return t;
    SDL_LockSurface(rgba);
    t.opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            std::uint8_t* p = row + x * 4;
            unsigned a = p[3];
            if (a != 255) t.opaque = false;
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
            // division would give 100. Alpha 255 leaves a colour unchanged.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
        }
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length counts pixels, hence the pitch over 4. It is reset after the upload because
    // it would otherwise apply to later uploads as well.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_UnlockSurface(rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (mipmaps) addMipmaps(t);
    t.width = rgba->w;
    t.height = rgba->h;
    SDL_FreeSurface(rgba);
    return t;
}

void addMipmaps(Texture& t) {
    if (!t.id || t.mipmapped) return;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Samples linearly within the one nearest level instead of blending two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    t.mipmapped = true;
}

void releaseTexture(Texture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    // Clearing the handle makes a second release do nothing.
    t = {};
}

TextureCache::~TextureCache() {
    for (auto& [stem, t] : textures_)
        releaseTexture(t);
}

const Texture* TextureCache::picture(const std::string& stem, bool mipmaps) {
    auto it = textures_.find(stem);
    if (it == textures_.end()) {
        std::string path = (std::filesystem::path(pictureDir) / (stem + ".png")).string();
        SDL_Surface* s = IMG_Load(path.c_str());
        Texture t;
        if (!s) {
            logLine("picture " + stem + ": cannot read " + path + " (" + IMG_GetError() + ")");
        } else {
            t = uploadSurface(s, mipmaps);
            SDL_FreeSurface(s);
            if (!t.id) logLine("picture " + stem + ": cannot convert " + path);
        }
        // Failures are stored as well, so a bad file is read and logged once. Entries are not
        // erased and rehashing does not move them, so returned pointers last as long as the cache.
        it = textures_.emplace(stem, t).first;
    } else if (mipmaps) {
        addMipmaps(it->second);
    }
    return it->second.id ? &it->second : nullptr;
}

} // namespace qe
