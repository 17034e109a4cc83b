#pragma once
// Pictures from content/pictures as GL textures, loaded on first use and kept for the run.
// Textures hold premultiplied alpha, so edges blend without dark fringes.
#include <GL/glew.h>
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace qe {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// Uploads an SDL surface of any format; returns a texture with id 0 on failure.
Texture uploadSurface(SDL_Surface* surface, bool mipmaps);
void releaseTexture(Texture& t);

class TextureCache {
public:
    explicit TextureCache(std::string pictureDir) : pictureDir(std::move(pictureDir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::string pictureDir;

    // The picture content/pictures/<stem>.png, or null when it is missing or unreadable (said once
    // in the log; the caller draws a plain rectangle instead).
    const Texture* picture(const std::string& stem);

private:
    std::unordered_map<std::string, Texture> textures_; // id 0 marks a picture that failed
};

} // namespace qe
