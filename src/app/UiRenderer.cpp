/*
 * Draws the UI as quads, all made from one unit square that the vertex shader stretches to a
 * rectangle. init() must succeed before draw(), which sets the frame's GL state and walks the
 * objects; drawImage, drawText and drawInput each turn a component into Quads, and drawQuad picks
 * the shader and blending for them. current_ and blending_ mirror GL state to skip needless
 * switches, so code that changes the program or blending during draw() must keep them in step.
 * Helpers read the viewport from vp_, whose scale must not be zero, as sizes are divided by it.
 */
#include "app/UiRenderer.h"

#include "app/GlMath.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

// The corner, 0..1 on both axes, is also the local coordinate for fill, rounding and texture
// lookup. Its y grows upwards while a texture's first row is the picture's top, so the fragment
// shaders sample at 1 - y.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uProjection;
uniform vec4 uRect;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    gl_Position = uProjection * vec4(uRect.xy + aCorner * uRect.zw, 0.0, 1.0);
}
)";

// Colours and textures are premultiplied; coverage (round corners, fill) scales the whole colour.
const char* kFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uColor;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec2 uSize;
uniform float uRadius;
uniform float uPixelsPerUnit;
uniform int uFillMethod;
uniform float uFill;
out vec4 fragColor;
void main() {
    if (uFill < 1.0) {
        if (uFillMethod == 0 && vLocal.x > uFill) discard;
        if (uFillMethod == 1 && vLocal.y > uFill) discard;
        if (uFillMethod == 2) {
            // Clockwise from twelve o'clock.
            vec2 d = vLocal - 0.5;
            float a = atan(d.x, d.y);
            if (a < 0.0) a += 6.28318531;
            if (a > uFill * 6.28318531) discard;
        }
    }
    vec4 c = vec4(uColor.rgb * uColor.a, uColor.a);
    if (uUseTexture == 1) c *= texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y));
    if (uRadius > 0.0) {
        vec2 p = (vLocal - 0.5) * uSize;
        vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        c *= clamp(0.5 - dist * uPixelsPerUnit, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// Most quads are a picture or a text at full fill with square corners: a shader with nothing else
// in it, as a CPU rasteriser pays for every instruction of the general one on every pixel.
const char* kPlainFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uColor;
uniform int uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vec4(uColor.rgb * uColor.a, uColor.a);
    if (uUseTexture == 1) c *= texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y));
    fragColor = c;
}
)";

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Largest rectangle of the given width-to-height ratio centred in r. For aspect 1, a 200 x 100
// rectangle becomes 100 x 100 moved right by 50; a 100 x 200 one becomes 100 x 100 moved up by 50.
// Without a usable size or ratio, r comes back unchanged.
Rect fitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

} // namespace

// Ids are zero until init() makes them, so an uninitialised renderer deletes nothing. Otherwise
// the GL context must still be current.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!shader_.build(kVertex, kFragment, error) || !plain_.build(kVertex, kPlainFragment, error))
        return false;
    // Bottom left, bottom right, top left, top right: the order a triangle strip needs to cover
    // the square with four vertices.
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::draw(Runtime& rt, const Viewport& vp, int drawableHeight, double realSeconds) {
    vp_ = vp;
    drawableHeight_ = drawableHeight;
    // Without a depth test, later quads cover earlier ones, so the runtime's draw order alone
    // decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blending_ = true;
    // The source factor is one because the shaders output premultiplied colour; multiplying by
    // alpha again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    Mat4 projection = Mat4::ortho(0, kReferenceWidth, 0, kReferenceHeight, -1, 1);
    // Uniforms belong to a program, so both get the projection. shader_ comes last on purpose: it
    // is still in use for uPixelsPerUnit below, and current_ starts from it.
    for (GlShader* sh : {&plain_, &shader_}) {
        sh->use();
        glUniformMatrix4fv(sh->uniform("uProjection"), 1, GL_FALSE, projection.m);
        glUniform1i(sh->uniform("uTexture"), 0);
    }
    glUniform1f(shader_.uniform("uPixelsPerUnit"), vp.scale);
    current_ = &shader_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);

    Rect screen{0, 0, kReferenceWidth, kReferenceHeight};
    for (GameObject* obj : rt.uiDrawOrder()) {
        if (!obj->rect && !obj->canvas) continue;
        if (!obj->activeInHierarchy()) continue;
        Rect r = rt.rectOf(*obj);
        // drawInput narrows the scissor to its text area, so each object starts again from the
        // full screen.
        scissor(screen);
        // One object may carry several components; the image goes first and so lies behind its
        // text.
        if (obj->image) drawImage(*obj, r);
        if (obj->text) drawText(*obj->text, r);
        if (obj->input) drawInput(*obj->input, r, realSeconds);
    }
    glBindVertexArray(0);
    // Left on, the scissor would also clip later drawing and clears.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Evicts texts only now, when no quad of this frame needs their textures any more.
    texts.endFrame();
}

// Draws one quad, or nothing if it has no area, colour alpha or fill. The plain shader serves
// full, square-cornered quads with or without a texture; the general one serves the rest.
void UiRenderer::drawQuad(const Quad& q) {
    if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0 || q.fill <= 0) return;
    const bool plain = q.fill >= 1 && q.cornerRadius <= 0;
    GlShader* sh = plain ? &plain_ : &shader_;
    if (sh != current_) {
        sh->use();
        current_ = sh;
    }
    glUniform4f(sh->uniform("uRect"), q.rect.x, q.rect.y, q.rect.w, q.rect.h);
    glUniform4f(sh->uniform("uColor"), q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1i(sh->uniform("uUseTexture"), q.texture ? 1 : 0);
    if (q.texture) glBindTexture(GL_TEXTURE_2D, q.texture->id);
    // A full, square-cornered quad of opaque colour (and picture) hides what is under it: no blend,
    // which a CPU rasteriser pays for every pixel.
    bool opaque = plain && q.color.a >= 1 && (!q.texture || q.texture->opaque);
    // Equal values mean a switch is due: an opaque quad while blending is on, or a translucent one
    // while it is off.
    if (opaque == blending_) {
        if (opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        blending_ = !opaque;
    }
    // The plain shader lacks these uniforms. The general one keeps its values between draws, so
    // all four are set each time.
    if (!plain) {
        glUniform2f(sh->uniform("uSize"), q.rect.w, q.rect.h);
        // The rounding in the shader needs a radius of at most half the shorter side: 30 on a 100
        // x 40 quad becomes 20.
        glUniform1f(sh->uniform("uRadius"),
                    std::clamp(q.cornerRadius, 0.0f, std::min(q.rect.w, q.rect.h) / 2));
        // The shader takes 0 as a cut along x, 1 along y and 2 around the centre, so the enum's
        // order is tied to it. A radial fill of 0.25 shows the quarter from twelve to three
        // o'clock.
        glUniform1i(sh->uniform("uFillMethod"), static_cast<int>(q.fillMethod));
        glUniform1f(sh->uniform("uFill"), std::min(q.fill, 1.0f));
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiRenderer::drawImage(const GameObject& obj, const Rect& r) {
    const Image& img = *obj.image;
    Quad q;
    q.rect = r;
    q.color = obj.button ? multiply(img.color, obj.button->stateColor()) : img.color;
    q.cornerRadius = img.cornerRadius;
    q.fillMethod = img.fillMethod;
    q.fill = img.fill;
    // A missing picture leaves the texture null, and the quad is drawn as a plain tinted
    // rectangle.
    if (!img.picture.empty()) q.texture = textures.picture(img.picture, false);
    if (q.texture && img.preserveAspect)
        q.rect = fitAspect(r, static_cast<float>(q.texture->width) / static_cast<float>(q.texture->height));
    drawQuad(q);
}

void UiRenderer::drawText(const Text& text, const Rect& r) {
    // Text is rendered at its real pixel size and its measurements divided by the scale again, so
    // texels map to screen pixels: size 20 at scale 1.5 is rendered at 30.
    int px = static_cast<int>(std::lround(text.fontSize * vp_.scale));
    // At least 1, because 0 tells the cache not to wrap at all.
    int wrap = text.wrap ? std::max(1, static_cast<int>(std::floor(r.w * vp_.scale))) : 0;
    const Texture* t = texts.get(text.value, px, text.bold, wrap, text.align);
    if (!t) return;
    float w = static_cast<float>(t->width) / vp_.scale, h = static_cast<float>(t->height) / vp_.scale;
    float x = text.align == HAlign::Left    ? r.x
              : text.align == HAlign::Right ? r.x + r.w - w
                                            : r.x + (r.w - w) / 2;
    // y grows upwards here, so top alignment puts the text's lower edge at r.y + r.h - h.
    float y = text.valign == VAlign::Top      ? r.y + r.h - h
              : text.valign == VAlign::Bottom ? r.y
                                              : r.y + (r.h - h) / 2;
    Quad q;
    q.rect = snapped({x, y, w, h});
    q.color = text.color;
    q.texture = t;
    drawQuad(q);
}

// Draws the entry, or the placeholder when it is empty, on one vertical centre with the caret. If
// there is no texture, the line height stands in, so an empty field still shows a caret of the
// right height.
void UiRenderer::drawInput(const TextInput& input, const Rect& r, double realSeconds) {
    Rect area{r.x + inputPadding, r.y, r.w - 2 * inputPadding, r.h};
    if (area.w <= 0) return;
    int px = static_cast<int>(std::lround(input.fontSize * vp_.scale));
    bool empty = input.text.empty();
    const Texture* t = texts.get(empty ? input.placeholder : input.text, px, false, 0, HAlign::Left);
    float w = t ? static_cast<float>(t->width) / vp_.scale : 0;
    float lineH = static_cast<float>(texts.lineHeight(px, false)) / vp_.scale;
    float h = t ? static_cast<float>(t->height) / vp_.scale : lineH;
    // A long entry scrolls so that its end, where typing happens, stays in view.
    float textW = empty ? 0 : w;
    // Text 300 wide in an area of 200 shifts left by 104 and ends 4 units before the edge, which
    // leaves room for the caret. A placeholder counts as width 0, so it does not scroll and the
    // caret stands at its start.
    float shift = std::max(0.0f, textW - area.w + 4);
    float x = area.x - shift;
    float y = area.y + (area.h - h) / 2;
    // Cuts off the part of a long entry that has scrolled out to the left.
    scissor(area);
    if (t) {
        Quad q;
        q.rect = snapped({x, y, w, h});
        q.color = empty ? input.placeholderColor : input.color;
        q.texture = t;
        drawQuad(q);
    }
    // The caret shows for the first 0.55 of each second.
    if (input.focused && std::fmod(realSeconds, 1.0) < 0.55) {
        Quad caret;
        // At least two drawable pixels wide, and wider for large fonts: size 42 gives 3 units at
        // scale 1.
        float cw = std::max(2.0f / vp_.scale, input.fontSize / 14);
        caret.rect = snapped({x + textW + 1, area.y + (area.h - lineH) / 2, cw, lineH});
        caret.color = input.color;
        drawQuad(caret);
    }
}

// Rounds in drawable pixels and converts back: 10.3 at scale 2 is 20.6 pixels, becomes 21, and
// returns as 10.5.
Rect UiRenderer::snapped(Rect r) const {
    float s = vp_.scale;
    return {std::round(r.x * s) / s, std::round(r.y * s) / s, std::round(r.w * s) / s,
            std::round(r.h * s) / s};
}

// Rounds outwards so that partly covered pixels stay visible: from 10.5 with width 20 at scale 1,
// the box runs from 10 to 31.
void UiRenderer::scissor(const Rect& r) const {
    // Drawable pixels, GL's origin bottom-left; the viewport's y is measured from the top.
    float bottom = static_cast<float>(drawableHeight_) - (vp_.y + vp_.h);
    float x0 = std::floor(vp_.x + r.x * vp_.scale), y0 = std::floor(bottom + r.y * vp_.scale);
    float x1 = std::ceil(vp_.x + (r.x + r.w) * vp_.scale), y1 = std::ceil(bottom + (r.y + r.h) * vp_.scale);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

} // namespace qe
