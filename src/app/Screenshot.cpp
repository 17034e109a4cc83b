/*
 * Moves RGBA pixels between the GL back buffer, PNG files and Picture by way of SDL surfaces.
 * SDL_image encodes and decodes; the code here copies row by row, because a surface's pitch may be
 * larger than width times four. Each function reports failure by returning false with a message in
 * error, and frees the surfaces it made on the way out.
 */
#include "app/Screenshot.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace qe {

bool saveScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "screenshot: the window has no size";
        return false;
    }
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer is undefined after a swap, so the call belongs between drawing the frame and
    // swapping.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    // GL's rows run bottom to top; the PNG's top to bottom. Blending leaves alpha below one here and
    // there, which a picture of the window should not show.
    const size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, y = 0 copies GL row 2 (the top of the window) and y = 2 copies row 0.
    for (int y = 0; y < height; ++y) {
        auto* dst = static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        std::memcpy(dst, pixels.data() + static_cast<size_t>(height - 1 - y) * row, row);
        for (int x = 0; x < width; ++x)
            dst[x * 4 + 3] = 255;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "screenshot: cannot write " + path + " (" + IMG_GetError() + ")";
    SDL_FreeSurface(s);
    return ok;
}

bool loadPicture(const std::string& path, Picture& out, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = "cannot read " + path + " (" + IMG_GetError() + ")";
        return false;
    }
    // Whatever the file's format, the pixels become four bytes each, as Picture::pixel indexes
    // them. The source is freed before the check, so neither outcome has to deal with it again.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = "cannot convert " + path + " (" + SDL_GetError() + ")";
        return false;
    }
    // out is first touched here, so a failed load leaves the caller's picture as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool savePicture(const std::string& path, const Picture& picture, std::string& error) {
    // The exact size keeps the row copies below inside rgba: a 2 by 3 picture must hold 24 bytes.
    // Alpha is written as stored, unlike in saveScreenshot.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        error = "picture: size and pixels disagree";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        error = std::string("picture: ") + SDL_GetError();
        return false;
    }
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    &picture.rgba[static_cast<size_t>(y) * picture.width * 4],
                    static_cast<size_t>(picture.width) * 4);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "picture: cannot write " + path + " (" + IMG_GetError() + ")";
    SDL_FreeSurface(s);
    return ok;
}

} // namespace qe
