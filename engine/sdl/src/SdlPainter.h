#pragma once
// Drawing through an SDL_Renderer, shared by the window and the offscreen target. Shapes and
// rotated pictures are gathered into one vertex buffer and go to SDL_RenderGeometry together,
// one call for every run that shares a texture (none for flat colours); upright pictures and
// text are single copies. Into a surface of its own, flat colours skip SDL (DrawFlatInto). World coordinates
// are mapped through the frame's WorldView.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "TextCache.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class SdlPainter : public RenderTarget {
public:
    ~SdlPainter() override;

    void SetSpace(DrawSpace space) override { m_space = space; }
    DrawSpace GetSpace() const override { return m_space; }
    void FillPolygon(std::span<const glm::vec2> points, Color color) override;
    void StrokePolyline(std::span<const glm::vec2> points, float width, Color color, bool closed) override;
    void FillCircle(glm::vec2 center, float radius, Color color) override;
    void DrawTexture(const Texture& texture, const glm::vec2 (&corners)[4], Color tint) override;
    void DrawText(std::string_view utf8, glm::vec2 anchor, float pixelSize, Color color,
                  TextAlign align) override;
    void DrawStyledText(std::string_view utf8, glm::vec2 anchor, float pixelSize, const TextStyle& style,
                        TextAlign align) override;
    glm::vec2 MeasureText(std::string_view utf8, float pixelSize) override;

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void BeginFrame(Color clear, const WorldView& view) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void LogTriangles(TriangleLog* log) override { m_triangleLog = log; }
    void FillFlatThroughRenderer(bool on) override { m_flatThroughRenderer = on; }

protected:
    SdlPainter() = default;
    // Takes over the renderer (destroyed first in the destructor); sets the drawing size.
    // `pixelFormat`: what the renderer draws into, which text textures match.
    void Attach(SDL_Renderer* renderer, int width, int height, uint32_t pixelFormat);
    void SetDrawingSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    SDL_Renderer* GetRenderer() const { return m_renderer; }
    // Drops the renderer with everything uploaded to it; safe to call twice.
    void DestroyRendererNow();
    // Called by EndFrame after the geometry is flushed.
    virtual void Finish() = 0;
    // A software renderer scales an upright picture the same way every time: such a picture keeps
    // a copy at the size it is shown (the full-screen background), copied 1:1 each frame.
    void KeepScaledPictures() { m_keepScaled = true; }
    // A software renderer's own surface: flat colours are filled into it directly (FlatRaster),
    // the same pixels SDL would give, at a fraction of its cost. Null draws them through SDL.
    void DrawFlatInto(SDL_Surface* surface);
    bool m_hasFrame = false;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        bool opaque = false;            // every pixel has full alpha
        SDL_Texture* scaled = nullptr;  // the picture at the size last shown (KeepScaledPictures)
        int scaledWidth = 0;
        int scaledHeight = 0;
    };

    glm::vec2 ToPixels(glm::vec2 p) const;
    float ToPixelLength(float length) const;
    float PixelsPerUnit() const;
    void AddVertex(glm::vec2 pixel, SDL_Color color);
    void AddFan(glm::vec2 centerPx, float radiusPx, SDL_Color color);
    // A pie slice from `start` through `sweep` radians (either sign).
    void AddSector(glm::vec2 centerPx, float radiusPx, float start, float sweep, SDL_Color color);
    // The round join where a band heading `inAngle` turns to `outAngle`.
    void AddJoin(glm::vec2 cornerPx, float radiusPx, float inAngle, float outAngle, SDL_Color color);
    // Sends the gathered geometry; the next call starts a new batch.
    void Flush();
    // Flushes when the batch's texture changes.
    void UseTexture(SDL_Texture* texture, bool opaque = false);
    void AddTexturedQuad(SDL_Texture* texture, const glm::vec2 (&px)[4], SDL_Color color,
                         const SDL_FPoint (&uv)[4]);
    Upload* UploadOf(const Texture& texture);
    // The opaque picture scaled to `width` x `height` as the renderer would; null when it cannot be made.
    SDL_Texture* ScaledOf(Upload& upload, const Texture& texture, int width, int height);
    // Where a text `width` x `height` pixels anchored there lands, on whole pixels.
    SDL_FRect TextRect(glm::vec2 anchor, int width, int height, TextAlign align) const;
    int TextPixelSize(float pixelSize) const;
    // A text's texture copied to `dst` over what is drawn so far.
    void CopyText(SDL_Texture* texture, const SDL_FRect& dst, uint8_t alpha);
    // The frame's clear waits for its first drawing, which may cover the whole frame anyway.
    void ClearIfPending();
    static void DestroyUpload(Upload& upload);

    static constexpr size_t kBatchVertices = size_t{1} << 15;

    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<TextCache> m_text;
    int m_width = 0;
    int m_height = 0;
    DrawSpace m_space = DrawSpace::World;
    WorldView m_view;
    uint64_t m_frame = 0;
    SDL_Texture* m_batchTexture = nullptr;  // of the geometry gathered so far
    bool m_batchOpaque = false;             // flat colours, every one at full alpha
    bool m_clearPending = false;
    SDL_Color m_clear{0, 0, 0, 255};
    bool m_keepScaled = false;
    SDL_Surface* m_flatTarget = nullptr;
    bool m_flatThroughRenderer = false;
    TriangleLog* m_triangleLog = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<int> m_triangles;
    std::vector<int> m_scratch;
    std::vector<glm::vec2> m_pixels;
    std::unordered_map<uint64_t, Upload> m_uploads;
};

SDL_Color ToSdlColor(Color c);

}  // namespace engine
