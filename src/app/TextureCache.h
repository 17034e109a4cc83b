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
    bool mipmapped = false;
    bool opaque = false; // every pixel fully covers: drawn without blending
};

// Uploads an SDL surface of any format; returns a texture with id 0 on failure.
Texture uploadSurface(SDL_Surface* surface, bool mipmaps);
// Makes the smaller levels of a texture uploaded without them (nothing if it has them).
void addMipmaps(Texture& t);
void releaseTexture(Texture& t);

class TextureCache {
public:
    explicit TextureCache(std::string pictureDir) : pictureDir(std::move(pictureDir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::string pictureDir;

    // The picture content/pictures/<stem>.png, or null when it is missing or unreadable (said once
    // in the log; the caller draws a plain rectangle instead). The UI draws its pictures near 1:1
    // and asks for none of the mipmaps, whose generation is most of a picture's upload on a CPU
    // rasteriser; a mesh seen at any distance asks for them (made then, if the UI loaded it first).
    const Texture* picture(const std::string& stem, bool mipmaps = true);

private:
    std::unordered_map<std::string, Texture> textures_; // id 0 marks a picture that failed
};

} // namespace qe
