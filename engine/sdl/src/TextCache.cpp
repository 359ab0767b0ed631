#include "TextCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr size_t kEvictAbove = 256;
constexpr uint64_t kKeepFrames = 120;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (TTF_Init() == 0) {
        m_ttfReady = true;
    } else {
        Log::ErrorF("Text: cannot start the font library: {}", TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [size, strings] : m_strings)
        for (auto& [text, e] : strings)
            if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [size, f] : m_fonts) {
        if (f.latin) TTF_CloseFont(f.latin);
        if (f.cjk) TTF_CloseFont(f.cjk);
    }
    if (m_ttfReady) TTF_Quit();
}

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

TTF_Font* TextCache::FontFor(std::string_view utf8, int size) {
    if (!m_ttfReady) return nullptr;
    Fonts& f = m_fonts[size];
    const bool cjk = HasCjk(utf8);
    TTF_Font*& slot = cjk ? f.cjk : f.latin;
    if (!slot) {
        slot = TTF_OpenFont(cjk ? kCjkFont : kLatinFont, size);
        if (!slot && !m_reportedMissing) {
            m_reportedMissing = true;
            Log::ErrorF("Text: cannot open font '{}': {}", cjk ? kCjkFont : kLatinFont, TTF_GetError());
        }
    }
    // Either font draws Latin text; fall back to whichever opened.
    if (!slot && cjk && f.latin) return f.latin;
    return slot;
}

TextCache::Entry TextCache::Render(std::string_view utf8, int size) {
    Entry e;
    TTF_Font* font = FontFor(utf8, size);
    if (!font || utf8.empty()) return e;
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::ErrorF("Text: cannot render '{}': {}", text, TTF_GetError());
        return e;
    }
    e.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

const TextCache::Entry& TextCache::Get(std::string_view utf8, int pixelSize) {
    const int size = std::clamp(pixelSize, 4, 400);
    Strings& strings = m_strings[size];
    auto it = strings.find(utf8);
    if (it == strings.end()) it = strings.emplace(std::string(utf8), Render(utf8, size)).first;
    it->second.lastUsed = m_frame;
    return it->second;
}

size_t TextCache::GetEntryCount() const {
    size_t n = 0;
    for (const auto& [size, strings] : m_strings) n += strings.size();
    return n;
}

void TextCache::EndFrame() {
    ++m_frame;
    if (GetEntryCount() <= kEvictAbove) return;
    for (auto& [size, strings] : m_strings) {
        for (auto it = strings.begin(); it != strings.end();) {
            if (it->second.lastUsed + kKeepFrames < m_frame) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = strings.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
