/*
 * Draws shapes, pictures and text through an SDL renderer. Triangles gather in one batch, which is
 * sent when the texture or the opacity changes, before a direct copy, and at the end of the frame.
 * BeginFrame stores the view and only notes the clear; EndFrame flushes, calls Finish and drops
 * textures long unused. Positions come in with y upwards and pass through ToPixels, which turns y
 * downwards for SDL. Attach has to supply the renderer before anything is drawn, and
 * DestroyRendererNow releases what was made with it.
 */
#include "SdlPainter.h"
#include "FlatRaster.h"
#include "Host.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/geometry/Polygon.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// An upload is dropped only when both limits are passed: it has gone unused for more than this
// many frames, and more uploads than kEvictUploadsAbove are held.
constexpr uint64_t kKeepUploadFrames = 600;
constexpr size_t kEvictUploadsAbove = 128;

uint8_t ToByte(float v) {
    // Clamping first keeps the result within a byte; rounding then sends 0.5 (127.5) to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SDL_Color ToSdlColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SdlPainter::~SdlPainter() {
    DestroyRendererNow();
}

// The textures go before the renderer, because SDL_DestroyRenderer frees those it still owns and
// would leave the stored pointers dangling. A second call finds nothing left to do, which lets a
// derived destructor call this ahead of the base one.
void SdlPainter::DestroyRendererNow() {
    m_text.reset();
    m_flatTarget = nullptr;
    for (auto& [id, u] : m_uploads) DestroyUpload(u);
    m_uploads.clear();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
}

void SdlPainter::Attach(SDL_Renderer* renderer, int width, int height, uint32_t pixelFormat) {
    m_renderer = renderer;
    m_flatTarget = nullptr;
    m_width = width;
    m_height = height;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_text = std::make_unique<TextCache>(m_renderer, pixelFormat);
    // Room for the busiest batch a level draws (a win's confetti over a full scene is about
    // 16,000 vertices), so that no frame of play grows it.
    m_vertices.reserve(kBatchVertices);
    // A quad takes 1.5 indices per vertex and a fan nearly 3, so twice the vertex count lies
    // between the two.
    m_indices.reserve(2 * kBatchVertices);
}

void SdlPainter::DrawFlatInto(SDL_Surface* surface) {
    // With null here, Flush sends flat batches through SDL_RenderGeometry instead.
    m_flatTarget = surface && FlatRaster::Supports(*surface) ? surface : nullptr;
}

float SdlPainter::PixelsPerUnit() const {
    // The scale comes from the height alone: 720 pixels showing 10 units give 72 pixels per unit.
    // A view without height falls back to 1 rather than dividing by zero.
    return m_view.size.y > 0.0f ? static_cast<float>(m_height) / m_view.size.y : 1.0f;
}

glm::vec2 SdlPainter::ToPixels(glm::vec2 p) const {
    glm::vec2 px = p;
    if (m_space == DrawSpace::World) {
        // The point becomes a fraction of the view, then of the frame. With a 16x9 view centred on
        // the origin and a 1600x900 frame, (4, 0) gives (0.75, 0.5) and so pixel (1200, 450).
        // Outside world space only the y flip below applies.
        const glm::vec2 n = (p - m_view.center) / m_view.size + 0.5f;
        px = n * glm::vec2(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    return {px.x, static_cast<float>(m_height) - px.y};
}

float SdlPainter::ToPixelLength(float length) const {
    return m_space == DrawSpace::World ? length * PixelsPerUnit() : length;
}

void SdlPainter::AddVertex(glm::vec2 pixel, SDL_Color color) {
    m_vertices.push_back(SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{0.0f, 0.0f}});
}

void SdlPainter::AddFan(glm::vec2 c, float r, SDL_Color color) {
    if (r <= 0.0f) return;
    // The number of rim segments grows with the radius between fixed limits: a radius of 10 pixels
    // gets 12, 40 gets 30 and 100 gets 64.
    const int segments = std::clamp(static_cast<int>(r * 0.75f), 12, 64);
    const int base = static_cast<int>(m_vertices.size());
    AddVertex(c, color);
    for (int i = 0; i < segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(c + r * glm::vec2{std::cos(a), std::sin(a)}, color);
    }
    for (int i = 0; i < segments; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + 1 + i);
        // The remainder joins the last rim point back to the first, closing the circle.
        m_indices.push_back(base + 1 + (i + 1) % segments);
    }
}

void SdlPainter::DestroyUpload(Upload& u) {
    if (u.texture) SDL_DestroyTexture(u.texture);
    if (u.scaled) SDL_DestroyTexture(u.scaled);
    u.texture = u.scaled = nullptr;
}

// The clear waits until something is about to reach the renderer, since DrawTexture can drop it
// when a picture covers the whole frame.
void SdlPainter::ClearIfPending() {
    if (!m_clearPending) return;
    m_clearPending = false;
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    SDL_RenderClear(m_renderer);
}

void SdlPainter::Flush() {
    // Flat colours at full alpha give their own pixels whatever is below: the rasteriser's
    // plain fill is far cheaper than its blend.
    if (!m_indices.empty() && !m_batchTexture)
        SDL_SetRenderDrawBlendMode(m_renderer, m_batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // An empty batch leaves the clear pending, so a full-frame picture drawn next can still make
    // it needless.
    if (!m_indices.empty()) ClearIfPending();
    if (m_triangleLog && !m_indices.empty()) {
        // Indices count from the start of their own batch, so they are shifted past the vertices
        // already logged.
        const int base = static_cast<int>(m_triangleLog->positions.size());
        for (const SDL_Vertex& v : m_vertices) {
            m_triangleLog->positions.emplace_back(v.position.x, v.position.y);
            // Red sits in the lowest byte and alpha in the highest: opaque red is logged as
            // 0xFF0000FF.
            m_triangleLog->colors.push_back(uint32_t{v.color.r} | uint32_t{v.color.g} << 8 |
                                            uint32_t{v.color.b} << 16 | uint32_t{v.color.a} << 24);
        }
        for (int i : m_indices) m_triangleLog->indices.push_back(base + i);
    }
    // Untextured batches are written straight into the surface when there is a flat target.
    // Textured batches go through SDL, as do flat ones while m_flatThroughRenderer is set.
    if (!m_indices.empty() && !m_batchTexture && m_flatTarget && !m_flatThroughRenderer) {
        SDL_RenderFlush(m_renderer);  // what SDL holds lands first
        FlatRaster(*m_flatTarget).Draw(m_vertices, m_indices, !m_batchOpaque);
    } else if (!m_indices.empty()) {
        SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
    }
    // clear() keeps the capacity: the buffers grow to the largest frame once.
    m_vertices.clear();
    m_indices.clear();
}

void SdlPainter::UseTexture(SDL_Texture* texture, bool opaque) {
    // Opacity splits only untextured batches; a textured one ignores the flag and blends by its
    // texture's own mode.
    if (texture == m_batchTexture && (texture || opaque == m_batchOpaque)) return;
    // The old batch has to go out before the two members change, because Flush reads them to
    // decide how to draw it.
    Flush();
    m_batchTexture = texture;
    m_batchOpaque = opaque;
}

void SdlPainter::FillPolygon(std::span<const glm::vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    // This may flush and empty m_vertices, so it has to come before base is taken below. An alpha
    // that rounds to 255 counts as opaque.
    UseTexture(nullptr, ToSdlColor(color).a == 255);
    m_pixels.clear();
    for (glm::vec2 p : points) m_pixels.push_back(ToPixels(p));
    Host().triangulate(m_pixels, m_triangles, m_scratch);
    const SDL_Color c = ToSdlColor(color);
    const int base = static_cast<int>(m_vertices.size());
    for (glm::vec2 p : m_pixels) AddVertex(p, c);
    // The triangulation's indices refer to m_pixels, whose points were just appended from base on.
    for (int i : m_triangles) m_indices.push_back(base + i);
}

void SdlPainter::StrokePolyline(std::span<const glm::vec2> points, float width, Color color, bool closed) {
    if (points.empty() || width <= 0.0f || color.a <= 0.0f) return;
    UseTexture(nullptr, ToSdlColor(color).a == 255);
    const SDL_Color c = ToSdlColor(color);
    const float half = ToPixelLength(width) * 0.5f;
    const size_t n = points.size();
    m_pixels.clear();
    for (glm::vec2 p : points) m_pixels.push_back(ToPixels(p));
    // Two points are never closed, as that would lay the same band down twice. A single point
    // gives no segments and ends up as a dot below.
    const size_t segments = closed && n > 2 ? n : n - 1;
    // Lines thinner than two pixels get neither joins nor caps.
    const bool round = half >= 1.0f;
    // Directions of the segments drawn so far: the joins go between neighbours.
    bool any = false;
    float firstAngle = 0.0f, lastAngle = 0.0f;
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec2 a = m_pixels[i];
        const glm::vec2 b = m_pixels[(i + 1) % n];
        const glm::vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A repeated point has no direction. Skipping it leaves lastAngle at the last real
        // segment, so the next join still spans the right corner.
        if (len <= 1e-6f) continue;
        // The normal is as long as half the width: for d = (10, 0) and half = 2 it is (0, 2), and
        // the band reaches 2 pixels to either side.
        const glm::vec2 nrm = glm::vec2{-d.y, d.x} * (half / len);
        const int base = static_cast<int>(m_vertices.size());
        AddVertex(a + nrm, c);
        AddVertex(b + nrm, c);
        AddVertex(b - nrm, c);
        AddVertex(a - nrm, c);
        for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
        const float angle = std::atan2(d.y, d.x);
        // The join sits at a, where the previous drawn segment ends and this one starts.
        if (round && any) AddJoin(a, half, lastAngle, angle, c);
        if (!any) firstAngle = angle;
        lastAngle = angle;
        any = true;
    }
    if (!round) return;
    if (!any) {
        // Nothing but points: round dots.
        for (glm::vec2 p : m_pixels) AddFan(p, half, c);
        return;
    }
    // Round joins and caps keep corners solid at any angle: only the wedge the two segments'
    // bands leave open at a corner is filled, and a half disc at each open end.
    constexpr float kQuarter = 0.5f * std::numbers::pi_v<float>;
    if (closed && n > 2) {
        // The loop joins each segment only to the one before it, so the corner where the outline
        // closes is still open.
        AddJoin(m_pixels[0], half, lastAngle, firstAngle, c);
    } else {
        // For a line heading at 0 degrees, the first cap sweeps from 90 to 270 and the last from
        // -90 to 90, so each bulges away from the line.
        AddSector(m_pixels.front(), half, firstAngle + kQuarter, 2.0f * kQuarter, c);
        AddSector(m_pixels.back(), half, lastAngle - kQuarter, 2.0f * kQuarter, c);
    }
}

void SdlPainter::AddJoin(glm::vec2 corner, float r, float inAngle, float outAngle, SDL_Color color) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The difference is brought into the range above -pi up to pi, so the join takes the short way
    // round: from 170 to -170 degrees is -340, which becomes 20.
    float turn = outAngle - inAngle;
    while (turn > kPi) turn -= 2.0f * kPi;
    while (turn <= -kPi) turn += 2.0f * kPi;
    if (std::abs(turn) <= 1e-6f) return;
    // The open wedge lies on the outer side, between the two bands' edges.
    const float start = turn > 0.0f ? inAngle - 0.5f * kPi : inAngle + 0.5f * kPi;
    // A path that turns from 0 to 90 degrees starts its wedge at -90 and sweeps 90 degrees to 0,
    // which is the outside of the bend.
    AddSector(corner, r, start, turn, color);
}

void SdlPainter::AddSector(glm::vec2 c, float r, float start, float sweep, SDL_Color color) {
    if (r <= 0.0f) return;
    const int full = std::clamp(static_cast<int>(r * 0.75f), 12, 64);
    // The sector gets its share of a full circle's segments, rounded up and at least one: a
    // quarter turn at radius 40 takes 30 / 4 = 7.5, so 8 steps.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::abs(sweep) /
                                               (2.0f * std::numbers::pi_v<float>)*static_cast<float>(full))));
    const int base = static_cast<int>(m_vertices.size());
    AddVertex(c, color);
    // A sector is open, so it needs one more rim point than it has steps, and its indices don't
    // wrap as they do in AddFan.
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        AddVertex(c + r * glm::vec2{std::cos(a), std::sin(a)}, color);
    }
    for (int i = 0; i < steps; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + 1 + i);
        m_indices.push_back(base + 2 + i);
    }
}

void SdlPainter::FillCircle(glm::vec2 center, float radius, Color color) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    UseTexture(nullptr, ToSdlColor(color).a == 255);
    AddFan(ToPixels(center), ToPixelLength(radius), ToSdlColor(color));
}

// Each upload keeps one scaled copy, and asking for another size replaces it. On failure the
// result is null and DrawTexture falls back to scaling during the copy.
SDL_Texture* SdlPainter::ScaledOf(Upload& u, const Texture& texture, int width, int height) {
    if (u.scaled && u.scaledWidth == width && u.scaledHeight == height) return u.scaled;
    if (u.scaled) SDL_DestroyTexture(u.scaled);
    u.scaled = nullptr;
    // This surface only borrows the texture's pixels and is read from, never drawn to, hence the
    // const_cast. Freeing it leaves the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(Host().texturePixels(texture).data()), texture.GetWidth(), texture.GetHeight(),
        32, texture.GetWidth() * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (source && shown) {
        // The software renderer's own scaling of a plain copy.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect all{0, 0, width, height};
        if (SDL_BlitScaled(source, nullptr, shown, &all) == 0) {
            u.scaled = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         width, height);
            if (u.scaled) {
                SDL_LockSurface(shown);
                SDL_UpdateTexture(u.scaled, nullptr, shown->pixels, shown->pitch);
                SDL_UnlockSurface(shown);
                SDL_SetTextureBlendMode(u.scaled, SDL_BLENDMODE_NONE);
                u.scaledWidth = width;
                u.scaledHeight = height;
            }
        }
    }
    if (source) SDL_FreeSurface(source);
    if (shown) SDL_FreeSurface(shown);
    return u.scaled;
}

SdlPainter::Upload* SdlPainter::UploadOf(const Texture& texture) {
    // The first use of an id inserts an empty entry. If creating the texture fails, the entry
    // stays without one and the next draw tries again.
    Upload& u = m_uploads[texture.GetId()];
    u.lastUsed = m_frame;
    if (!u.texture) {
        u.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                      texture.GetWidth(), texture.GetHeight());
        if (!u.texture) {
            HostLog::ErrorF("Render: cannot upload a {}x{} texture: {}", texture.GetWidth(),
                            texture.GetHeight(), SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(u.texture, nullptr, Host().texturePixels(texture).data(), texture.GetWidth() * 4);
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        const std::vector<uint8_t>& px = Host().texturePixels(texture);
        u.opaque = true;
        // Alpha is the fourth byte of each pixel; the scan ends at the first one below 255.
        for (size_t i = 3; i < px.size() && u.opaque; i += 4) u.opaque = px[i] == 255;
    }
    return &u;
}

void SdlPainter::DrawTexture(const Texture& texture, const glm::vec2 (&corners)[4], Color tint) {
    if (tint.a <= 0.0f) return;
    Upload* upload = UploadOf(texture);
    if (!upload || !upload->texture) return;
    SDL_Texture* t = upload->texture;
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = ToPixels(corners[i]);
    const SDL_Color c = ToSdlColor(tint);
    // An upright picture (a background, say) is one plain copy, mirrored if need be.
    if (px[0].y == px[1].y && px[2].y == px[3].y && px[0].x == px[3].x && px[1].x == px[2].x &&
        px[0].x != px[1].x && px[0].y != px[3].y) {
        // The copy below bypasses the batch, so earlier shapes must land first. UseTexture sends a
        // textured batch, but may return early on a flat one, which the explicit Flush then sends.
        UseTexture(nullptr);
        Flush();
        const float x0 = std::min(px[0].x, px[1].x), x1 = std::max(px[0].x, px[1].x);
        const float y0 = std::min(px[0].y, px[3].y), y1 = std::max(px[0].y, px[3].y);
        int flip = SDL_FLIP_NONE;
        if (px[1].x < px[0].x) flip |= SDL_FLIP_HORIZONTAL;
        // Corner 3 belongs to the picture's top edge and corner 0 to its bottom, so a larger pixel
        // y at corner 3 means the picture stands upside down.
        if (px[3].y > px[0].y) flip |= SDL_FLIP_VERTICAL;  // pixel y grows downwards
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // Blending an opaque picture at full alpha gives its own pixels: copy them straight.
        const bool plain = upload->opaque && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
        const bool whole =
            x0 == std::floor(x0) && y0 == std::floor(y0) && x1 == std::floor(x1) && y1 == std::floor(y1);
        // A plain copy on whole pixels over the whole frame leaves nothing of the clear to see.
        if (plain && whole && x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(m_width) &&
            y1 >= static_cast<float>(m_height))
            m_clearPending = false;
        ClearIfPending();
        // Only an untinted, unflipped copy on whole pixels can use the kept picture, which is
        // stored at exactly that size. At the texture's own size no scaling is needed.
        if (plain && whole && flip == SDL_FLIP_NONE && m_keepScaled &&
            (static_cast<int>(x1 - x0) != texture.GetWidth() ||
             static_cast<int>(y1 - y0) != texture.GetHeight())) {
            if (SDL_Texture* scaled =
                    ScaledOf(*upload, texture, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0))) {
                SDL_RenderCopyF(m_renderer, scaled, nullptr, &dst);
                return;
            }
        }
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        // This is looser than plain: a tint changes the colours of an opaque picture, but it still
        // needs no blending.
        const bool straight = upload->opaque && c.a == 255;
        if (straight) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(m_renderer, t, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Batched quads carry their tint in the vertices and blend.
        if (straight) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The tint is state of the shared texture, so it is put back to neutral after the copy.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return;
    }
    // The corners run bottom left, bottom right, top right, top left. Texture v grows downwards,
    // so the bottom pair takes v = 1.
    AddTexturedQuad(t, px, c, {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
}

void SdlPainter::AddTexturedQuad(SDL_Texture* texture, const glm::vec2 (&px)[4], SDL_Color color,
                                 const SDL_FPoint (&uv)[4]) {
    // A flush in here empties m_vertices, so base is read afterwards.
    UseTexture(texture);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back(SDL_Vertex{SDL_FPoint{px[i].x, px[i].y}, color, uv[i]});
    for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
}

int SdlPainter::TextPixelSize(float pixelSize) const {
    return static_cast<int>(std::lround(ToPixelLength(pixelSize)));
}

SDL_FRect SdlPainter::TextRect(glm::vec2 anchor, int width, int height, TextAlign align) const {
    const glm::vec2 p = ToPixels(anchor);
    // Alignment shifts the box sideways only; vertically the anchor is always its middle. Rounding
    // puts the copy on whole pixels: a 31x20 text centred on pixel (100, 50) starts at (84.5, 40),
    // which becomes (85, 40).
    float x = p.x;
    if (align == TextAlign::Center) x -= static_cast<float>(width) * 0.5f;
    if (align == TextAlign::Right) x -= static_cast<float>(width);
    return {std::round(x), std::round(p.y - static_cast<float>(height) * 0.5f), static_cast<float>(width),
            static_cast<float>(height)};
}

void SdlPainter::CopyText(SDL_Texture* texture, const SDL_FRect& dst, uint8_t alpha) {
    // Text is copied directly, so whatever is batched has to be drawn first to stay beneath it.
    UseTexture(nullptr);
    Flush();
    ClearIfPending();
    // The colour is in the texture; only a see-through text needs the renderer's slower mix.
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
}

void SdlPainter::DrawText(std::string_view utf8, glm::vec2 anchor, float pixelSize, Color color,
                          TextAlign align) {
    if (utf8.empty() || color.a <= 0.0f || !m_text) return;
    const SDL_Color c = ToSdlColor(color);
    const TextCache::Entry& e = m_text->Get(utf8, TextPixelSize(pixelSize), c);
    if (!e.texture) return;
    CopyText(e.texture, TextRect(anchor, e.width, e.height, align), c.a);
}

void SdlPainter::DrawStyledText(std::string_view utf8, glm::vec2 anchor, float pixelSize,
                                const TextStyle& style, TextAlign align) {
    // A layer counts only if it is offset and its alpha doesn't round to zero. With neither
    // effect, the plain path does the work.
    const bool shadow = style.shadowOffset != glm::vec2(0.0f) && ToSdlColor(style.shadowColor).a > 0;
    const bool outline = style.outline != glm::vec2(0.0f) && ToSdlColor(style.outlineColor).a > 0;
    if (!shadow && !outline) {
        DrawText(utf8, anchor, pixelSize, style.color, align);
        return;
    }
    if (utf8.empty() || !m_text) return;
    const int size = TextPixelSize(pixelSize);
    const TextCache::Entry& plain = m_text->Measure(utf8, size);
    if (!plain.texture) return;
    // Every layer on the whole pixels its own copy would take, then all of them in one copy.
    std::array<TextCache::Layer, TextCache::kMaxLayers> layers;
    // The array has to hold the shadow, one copy per outline direction and the text itself, so
    // kMaxLayers must be at least the number of directions plus two.
    size_t count = 0;
    const auto add = [&](glm::vec2 at, Color color) {
        const SDL_Color c = ToSdlColor(color);
        if (c.a == 0) return;
        const SDL_FRect r = TextRect(at, plain.width, plain.height, align);
        // TextRect has already rounded the position, so the casts lose nothing.
        layers[count++] = {static_cast<int>(r.x), static_cast<int>(r.y), c};
    };
    if (shadow) add(anchor + style.shadowOffset, style.shadowColor);
    if (outline) {
        for (const glm::vec2& d : TextStyle::kOutlineDirections)
            add(anchor + d * style.outline, style.outlineColor);
    }
    add(anchor, style.color);
    // Layer 0 exists, because the shadow or the outline passed its alpha test above.
    int left = layers[0].x, top = layers[0].y;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, layers[i].x);
        top = std::min(top, layers[i].y);
    }
    for (size_t i = 0; i < count; ++i) {
        // Offsets become relative to the block's top left corner: x values of 98, 100 and 102 turn
        // into 0, 2 and 4, with left = 98 kept for the final copy.
        layers[i].x -= left;
        layers[i].y -= top;
    }
    const TextCache::Entry& e = m_text->GetComposed(utf8, size, std::span(layers.data(), count));
    if (!e.texture) return;
    // Each layer's colour already carries its own alpha, so the composed picture is copied at full
    // strength.
    CopyText(e.texture,
             {static_cast<float>(left), static_cast<float>(top), static_cast<float>(e.width),
              static_cast<float>(e.height)},
             255);
}

glm::vec2 SdlPainter::MeasureText(std::string_view utf8, float pixelSize) {
    if (utf8.empty() || !m_text) return {0.0f, 0.0f};
    const TextCache::Entry& e =
        m_text->Measure(utf8, static_cast<int>(std::lround(ToPixelLength(pixelSize))));
    // The size is measured in pixels and handed back in the units of the current space: at 72
    // pixels per unit, a text 144 pixels wide measures 2.
    const float toSpace = m_space == DrawSpace::World ? 1.0f / PixelsPerUnit() : 1.0f;
    return glm::vec2{static_cast<float>(e.width), static_cast<float>(e.height)} * toSpace;
}

void SdlPainter::BeginFrame(Color clear, const WorldView& view) {
    m_view = view;
    m_space = DrawSpace::World;
    m_clear = ToSdlColor(clear);
    m_clearPending = true;
}

void SdlPainter::EndFrame() {
    Flush();
    // Flush clears by itself when it has triangles, and direct copies do too, so this acts only if
    // the clear is still pending.
    ClearIfPending();  // a frame with nothing drawn
    m_batchTexture = nullptr;
    m_batchOpaque = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    Finish();
    m_hasFrame = true;
    ++m_frame;
    if (m_text) m_text->EndFrame();
    if (m_uploads.size() > kEvictUploadsAbove) {
        for (auto it = m_uploads.begin(); it != m_uploads.end();) {
            // m_frame has already moved on: an upload last used in frame 100 is dropped once the
            // counter reaches 701.
            if (it->second.lastUsed + kKeepUploadFrames < m_frame) {
                DestroyUpload(it->second);
                it = m_uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool SdlPainter::SaveScreenshot(const std::filesystem::path& file) {
    const std::shared_ptr<Texture> frame = CaptureFrame();
    if (!frame) {
        HostLog::ErrorF("Render: no frame to save to '{}'", file.string());
        return false;
    }
    // The surface borrows the frame's pixels, so frame has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(Host().texturePixels(*frame).data()), frame->GetWidth(), frame->GetHeight(), 32,
        frame->GetWidth() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        HostLog::ErrorF("Render: cannot save '{}': {}", file.string(), SDL_GetError());
        return false;
    }
    // Encoded in memory first, then written with every write and the close checked: SDL's own
    // file writer would let a full disk pass for a saved picture.
    std::string png;
    // This stream appends whatever SDL_image writes to the png string.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        HostLog::ErrorF("Render: cannot save '{}': {}", file.string(), SDL_GetError());
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        const auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
        // Writes only append, so the position is always the end. Asking for it gives the size so
        // far, and moving elsewhere is refused with -1.
        return whence == RW_SEEK_END || (whence == RW_SEEK_CUR && offset == 0)
                   ? static_cast<Sint64>(out->size())
                   : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        // Closing frees the stream object alone; the string belongs to this function and is still
        // needed.
        SDL_FreeRW(ctx);
        return 0;
    };
    // The final 1 makes SDL_image close the stream, so it isn't freed here on either outcome.
    const bool encoded = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        HostLog::ErrorF("Render: cannot save '{}': {}", file.string(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!Host().writeWhole(file, png, &error)) {
        HostLog::ErrorF("Render: cannot save the screenshot: {}", error);
        return false;
    }
    return true;
}

}  // namespace engine
