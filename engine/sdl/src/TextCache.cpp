/*
 * Turns strings into blended textures and keeps them in m_slots, where plain and composed texts
 * sit side by side, told apart by a layerCount of zero. A lookup scans the list; a miss takes a
 * free slot, rasterises the text once and stores its coverage, from which Tint colours a plain
 * texture and Compose stacks layers into a separate one. Returned entries are references into the
 * vector, so they hold only until a later call adds, refills or releases a slot. EndFrame advances
 * the frame number that both the eviction and the recolouring in place compare against.
 */
#include "TextCache.h"
#include "Host.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Opened when a size first needs them; a missing font leads to an entry without a texture and one
// log line, not an exception.
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// A threshold rather than a cap: the list may grow past it while its strings are still in use.
constexpr size_t kEvictAbove = 256;
constexpr uint64_t kKeepFrames = 120;
// Room for the strings of a busy screen and those being forgotten, made once.
constexpr size_t kSlotRoom = 2 * kEvictAbove;
constexpr size_t kPixelRoom = 256 * 64;
// A label across the reference screen's width.
constexpr size_t kMixRoom = 4 * 720 * 120;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, uint32_t format)
    : m_renderer(renderer), m_format(format), m_pixelFormat(SDL_AllocFormat(format)) {
    if (TTF_Init() == 0) {
        m_ttfReady = true;
    } else {
        HostLog::ErrorF("Text: cannot start the font library: {}", TTF_GetError());
    }
    m_slots.reserve(kSlotRoom);
    m_pixels.reserve(kPixelRoom);
    m_mix.reserve(kMixRoom);
}

// Fonts must be closed before TTF_Quit, and the slots' textures must go while the renderer that
// made them still exists.
TextCache::~TextCache() {
    for (Slot& s : m_slots) Release(s);
    for (auto& [size, f] : m_fonts) {
        if (f.latin) TTF_CloseFont(f.latin);
        if (f.cjk) TTF_CloseFont(f.cjk);
    }
    if (m_ttfReady) TTF_Quit();
    if (m_pixelFormat) SDL_FreeFormat(m_pixelFormat);
}

void TextCache::Release(Slot& s) {
    if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    if (s.coverage) SDL_FreeSurface(s.coverage);
    s.entry = {};
    s.coverage = nullptr;
    s.used = false;
    s.layerCount = 0;
}

// Decodes UTF-8 by hand and stops at the first code point from U+2E80 up. The bytes E4 B8 AD give
// 0x4000 | 0xE00 | 0x2D = U+4E2D, so true; C3 A9 gives U+00E9 and the scan goes on. Kana, Hangul
// and emoji lie above the limit too, so they also choose the CJK font.
bool TextCache::HasCjk(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) {
            len = 4;
            cp = (c & 0x07u) << 18;
        } else if (c >= 0xE0) {
            len = 3;
            cp = (c & 0x0Fu) << 12;
        } else if (c >= 0xC0) {
            len = 2;
            cp = (c & 0x1Fu) << 6;
        }
        // A sequence cut off by the end of the string ends the scan before its missing bytes are
        // read.
        if (i + len > s.size()) return false;
        if (len == 2) cp |= static_cast<unsigned char>(s[i + 1]) & 0x3Fu;
        if (len == 3)
            cp |= ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                  (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if (len == 4)
            cp |= ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                  ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                  (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
        if (cp >= 0x2E80) return true;
        i += len;
    }
    return false;
}

// Opens each font on first need, per size. A failed open leaves the pointer null, so the next call
// tries again, but only the first failure is logged. CJK text can borrow the Latin font only if
// that is already open at this size.
TTF_Font* TextCache::FontFor(std::string_view utf8, int size) {
    if (!m_ttfReady) return nullptr;
    Fonts& f = m_fonts[size];
    const bool cjk = HasCjk(utf8);
    TTF_Font*& slot = cjk ? f.cjk : f.latin;
    if (!slot) {
        slot = TTF_OpenFont(cjk ? kCjkFont : kLatinFont, size);
        if (!slot && !m_reportedMissing) {
            m_reportedMissing = true;
            HostLog::ErrorF("Text: cannot open font '{}': {}", cjk ? kCjkFont : kLatinFont, TTF_GetError());
        }
    }
    // Either font draws Latin text; fall back to whichever opened.
    if (!slot && cjk && f.latin) return f.latin;
    return slot;
}

// On failure the slot stays in use with a null texture, so the same text is not rasterised again
// until it is evicted. The size is stored before the texture is made, so Measure has it even if
// that step fails.
void TextCache::Render(Slot& s) {
    TTF_Font* font = FontFor(s.text, s.size);
    if (!font || s.text.empty()) return;
    // White is only a carrier: what is kept from it is the alpha, which the conversion to ARGB8888
    // puts in the top byte, where Tint and Compose read it with a shift by 24.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        HostLog::ErrorF("Text: cannot render '{}': {}", s.text, TTF_GetError());
        return;
    }
    s.coverage = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s.coverage) return;
    s.entry.width = s.coverage->w;
    s.entry.height = s.coverage->h;
    s.entry.texture =
        SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STATIC, s.entry.width, s.entry.height);
    if (!s.entry.texture) {
        HostLog::ErrorF("Text: cannot make a texture for '{}': {}", s.text, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(s.entry.texture, SDL_BLENDMODE_BLEND);
    s.tint = SDL_Color{0, 0, 0, 0};  // no colour yet: the first Tint fills it
}

// Alpha is forced to 255 so that a filled slot never matches the zero alpha Render leaves as its
// "no colour" mark. A plain text holds one colour at a time, so asking for it in two colours by
// turns refills the texture at each change.
void TextCache::Tint(Slot& s, SDL_Color rgb) {
    rgb.a = 255;
    if (!s.entry.texture || !s.coverage ||
        (s.tint.r == rgb.r && s.tint.g == rgb.g && s.tint.b == rgb.b && s.tint.a == 255))
        return;
    s.tint = rgb;
    if (!m_pixelFormat) return;
    const int w = s.coverage->w, h = s.coverage->h;
    m_pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_LockSurface(s.coverage);
    for (int y = 0; y < h; ++y) {
        // Surface rows may be padded, so they are stepped by pitch; m_pixels is packed, hence the
        // w * 4 given to SDL_UpdateTexture.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.coverage->pixels) +
                                                            y * s.coverage->pitch);
        uint32_t* out = m_pixels.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = SDL_MapRGBA(m_pixelFormat, rgb.r, rgb.g, rgb.b, static_cast<uint8_t>(row[x] >> 24));
    }
    SDL_UnlockSurface(s.coverage);
    SDL_UpdateTexture(s.entry.texture, nullptr, m_pixels.data(), w * 4);
}

TextCache::Slot& TextCache::FreeSlot() {
    for (Slot& s : m_slots)
        if (!s.used) return s;
    return m_slots.emplace_back();
}

// The size is clamped before the comparison, so requests for 2 and 4 share one slot. Slots with
// layers are passed over, as their texture holds a composition and they have no coverage.
TextCache::Slot& TextCache::Find(std::string_view utf8, int pixelSize) {
    const int size = std::clamp(pixelSize, 4, 400);
    for (Slot& s : m_slots) {
        if (s.used && s.layerCount == 0 && s.size == size && s.text == utf8) {
            s.lastUsed = m_frame;
            return s;
        }
    }
    Slot& free = FreeSlot();
    free.text.assign(utf8);  // a reused slot's string keeps its room
    free.size = size;
    free.used = true;
    free.layerCount = 0;
    free.lastUsed = m_frame;
    ++m_count;
    Render(free);
    return free;
}

const TextCache::Entry& TextCache::GetComposed(std::string_view utf8, int pixelSize,
                                               std::span<const Layer> layers) {
    static const Entry kNone;
    const int size = std::clamp(pixelSize, 4, 400);
    if (layers.empty() || layers.size() > kMaxLayers) return kNone;
    const auto samePlace = [&](const Layer& a, const Layer& b) { return a.x == b.x && a.y == b.y; };
    // The same text in other colours, not drawn this frame: a fading label, composed again in place.
    Slot* recolour = nullptr;
    for (Slot& s : m_slots) {
        if (!s.used || s.layerCount != layers.size() || s.size != size || s.text != utf8) continue;
        if (std::equal(layers.begin(), layers.end(), s.layers.begin())) {
            s.lastUsed = m_frame;
            return s.entry;
        }
        // A slot already used this frame is left alone, since the same text may be on screen twice
        // in different colours. The scan continues after a candidate is found, because an exact
        // match further on needs no composing.
        if (!recolour && s.lastUsed != m_frame &&
            std::equal(layers.begin(), layers.end(), s.layers.begin(), samePlace))
            recolour = &s;
    }
    // The plain text's coverage first: making a slot may move the others.
    const bool reuse = recolour != nullptr;
    // Kept as an index because Find may append a slot and move the vector, which would leave the
    // pointer dangling.
    const size_t at = reuse ? static_cast<size_t>(recolour - m_slots.data()) : 0;
    const size_t plain = static_cast<size_t>(&Find(utf8, pixelSize) - m_slots.data());
    // Find has marked the plain slot as used, so FreeSlot cannot hand out that same slot.
    Slot& composed = reuse ? m_slots[at] : FreeSlot();
    const SDL_Surface* coverage = m_slots[plain].coverage;
    if (!composed.used) {
        composed.text.assign(utf8);
        composed.size = size;
        composed.used = true;
        composed.layerCount = layers.size();
        ++m_count;
    }
    composed.lastUsed = m_frame;
    std::copy(layers.begin(), layers.end(), composed.layers.begin());
    if (coverage) Compose(composed, *coverage);
    return composed.entry;
}

// The texture is sized to reach the furthest layer: coverage of 40x12 with layers at (0,0) and
// (2,2) makes 42x14. Offsets are expected to be zero or more, as they index m_mix directly.
void TextCache::Compose(Slot& s, const SDL_Surface& coverage) {
    int w = 0, h = 0;
    for (size_t i = 0; i < s.layerCount; ++i) {
        w = std::max(w, s.layers[i].x + coverage.w);
        h = std::max(h, s.layers[i].y + coverage.h);
    }
    if (w <= 0 || h <= 0 || !m_pixelFormat) return;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    m_mix.assign(4 * pixels, 0.0f);
    // Each layer over what is below it, as the renderer blends a copy, in premultiplied colour.
    for (size_t i = 0; i < s.layerCount; ++i) {
        const Layer& l = s.layers[i];
        const float alpha = static_cast<float>(l.color.a) / 255.0f;
        const float rgb[3] = {static_cast<float>(l.color.r) / 255.0f, static_cast<float>(l.color.g) / 255.0f,
                              static_cast<float>(l.color.b) / 255.0f};
        for (int y = 0; y < coverage.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(coverage.pixels) +
                                                                y * coverage.pitch);
            float* out = m_mix.data() + 4 * (static_cast<size_t>(l.y + y) * w + static_cast<size_t>(l.x));
            for (int x = 0; x < coverage.w; ++x, out += 4) {
                const float a = alpha * static_cast<float>(row[x] >> 24) / 255.0f;
                if (a <= 0.0f) continue;
                // White at a = 0.5 over opaque black gives colour 0.5 and alpha 1.
                for (int c = 0; c < 3; ++c) out[c] = rgb[c] * a + out[c] * (1.0f - a);
                out[3] = a + out[3] * (1.0f - a);
            }
        }
    }
    m_pixels.resize(pixels);
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < pixels; ++i) {
        const float* p = m_mix.data() + 4 * i;
        const float a = p[3];
        // SDL's blend mode multiplies by alpha itself, so the colour is divided back out here. A
        // lone white layer at a = 0.5 holds 0.5, which becomes 255 with alpha 128. Pixels no layer
        // touched have a = 0 and must skip the division.
        m_pixels[i] =
            a <= 0.0f ? SDL_MapRGBA(m_pixelFormat, 0, 0, 0, 0)
                      : SDL_MapRGBA(m_pixelFormat, byte(p[0] / a), byte(p[1] / a), byte(p[2] / a), byte(a));
    }
    // Recolouring with the same offsets gives the same size, so a fading label keeps its texture
    // and only its pixels are replaced.
    if (s.entry.texture && (s.entry.width != w || s.entry.height != h)) {
        SDL_DestroyTexture(s.entry.texture);
        s.entry.texture = nullptr;
    }
    if (!s.entry.texture) {
        s.entry.texture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!s.entry.texture) {
            HostLog::ErrorF("Text: cannot make a texture for '{}': {}", s.text, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(s.entry.texture, SDL_BLENDMODE_BLEND);
    }
    s.entry.width = w;
    s.entry.height = h;
    SDL_UpdateTexture(s.entry.texture, nullptr, m_pixels.data(), w * 4);
}

const TextCache::Entry& TextCache::Get(std::string_view utf8, int pixelSize, SDL_Color rgb) {
    Slot& s = Find(utf8, pixelSize);
    Tint(s, rgb);
    return s.entry;
}

const TextCache::Entry& TextCache::Measure(std::string_view utf8, int pixelSize) {
    return Find(utf8, pixelSize).entry;
}

// With more than 256 texts, releases those unused for over 120 frames: one last used in frame 100
// goes when m_frame reaches 221. The vector does not shrink; released slots wait for FreeSlot.
void TextCache::EndFrame() {
    ++m_frame;
    if (m_count <= kEvictAbove) return;
    for (Slot& s : m_slots) {
        if (s.used && s.lastUsed + kKeepFrames < m_frame) {
            Release(s);
            --m_count;
        }
    }
}

}  // namespace engine
