#pragma once
// Draws the UI over the scene, in reference pixels: images (pictures or plain rectangles with round
// corners, tinted, filled horizontally, vertically or radially), text and text inputs, in the
// runtime's draw order (top-most last).
#include "app/GlShader.h"
#include "app/Letterbox.h"
#include "app/TextCache.h"
#include "app/TextureCache.h"
#include "platform/core/Runtime.h"

namespace qe {

class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextCache& texts) : textures(textures), texts(texts) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    TextureCache& textures;
    TextCache& texts;
    float inputPadding = 16; // reference pixels between a text input's edge and its text

    bool init(std::string& error);
    // vp is the letterboxed screen in drawable pixels; realSeconds drives the caret's blink.
    void draw(Runtime& rt, const Viewport& vp, int drawableHeight, double realSeconds);

private:
    GlShader shader_; // pictures with round corners or a partial fill, and plain rectangles
    GlShader plain_;  // pictures and texts at full fill with square corners
    bool blending_ = true; // GL_BLEND as last set
    GlShader* current_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0;
    Viewport vp_;
    int drawableHeight_ = 0;

    struct Quad {
        Rect rect;
        Color color{1, 1, 1, 1};
        const Texture* texture = nullptr;
        float cornerRadius = 0;
        FillMethod fillMethod = FillMethod::Horizontal;
        float fill = 1;
    };
    void drawQuad(const Quad& q);
    void drawImage(const GameObject& obj, const Rect& r);
    void drawText(const Text& text, const Rect& r);
    void drawInput(const TextInput& input, const Rect& r, double realSeconds);
    Rect snapped(Rect r) const; // on whole drawable pixels, so text stays crisp
    void scissor(const Rect& r) const;
};

} // namespace qe
