/*
 * Draws the current ads over the game, takes the pointer from what lies beneath them and stops
 * game time during a full-screen ad. Drawing, hit testing and the close button all go through
 * CurrentLayout, so what is seen and what can be pressed agree. OnAttach registers the draw and
 * modal callbacks, and the destructor removes them. The SDK suite decides which ads show; this
 * class reads that state and reports a close.
 */
#include "ads/AdOverlay.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "sdk/SdkSuite.h"

namespace game {
namespace {

const engine::Color kBackdrop{0.05f, 0.06f, 0.09f, 0.96f};
const engine::Color kInterstitialCard{0.13f, 0.55f, 0.62f, 1.0f};
const engine::Color kRewardedCard{0.45f, 0.27f, 0.66f, 1.0f};
const engine::Color kBannerFill{0.95f, 0.95f, 0.97f, 1.0f};
const engine::Color kOutline{0.1f, 0.1f, 0.12f, 1.0f};
const engine::Color kBadge{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color kButton{0.92f, 0.92f, 0.94f, 1.0f};
const engine::Color kBarBack{0.2f, 0.14f, 0.3f, 1.0f};
const engine::Color kBarFill{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color kDark{0.1f, 0.1f, 0.12f, 1.0f};

// The corners run around the edge in order, as a polygon or closed outline needs; a diagonal order
// would cross itself.
std::array<glm::vec2, 4> Corners(const OverlayRect& r) {
    return {glm::vec2{r.x, r.y}, glm::vec2{r.x + r.width, r.y}, glm::vec2{r.x + r.width, r.y + r.height},
            glm::vec2{r.x, r.y + r.height}};
}

void Fill(engine::Painter& p, const OverlayRect& r, engine::Color c) {
    const auto pts = Corners(r);
    p.FillPolygon(pts, c);
}

void Outline(engine::Painter& p, const OverlayRect& r, engine::Color c, float width) {
    const auto pts = Corners(r);
    p.StrokePolyline(pts, width, c, true);
}

}  // namespace

// Both callbacks capture this object, so they must be gone before it is. An id of 0 means nothing
// was registered. If an ad still holds the game paused, the time scale is put back too.
AdOverlay::~AdOverlay() {
    if (m_render && m_overlayId) m_render->RemoveOverlayPass(m_overlayId);
    if (m_ui && m_modalId) m_ui->RemoveModalRegion(m_modalId);
    if (m_paused && m_engine) m_engine->GetTime().timeScale = m_savedTimeScale;
}

void AdOverlay::OnAttach(engine::Engine& engine) {
    m_engine = &engine;
    m_sdks = engine.GetSystem<sdk::SdkSuite>();
    m_ui = engine.GetSystem<engine::UiSystem>();
    m_render = engine.GetSystem<engine::RenderSystem>();
    if (!m_sdks) engine::Log::Error("AdOverlay: no SDK suite; there are no ads to draw");
    if (m_render) m_overlayId = m_render->AddOverlayPass([this](engine::Painter& p) { Draw(p); });
    if (m_ui) m_modalId = m_ui->AddModalRegion([this](glm::vec2 p) { return Covers(p); });
}

// Rebuilds the layout on each call into members that are reused. The returned reference therefore
// shows new contents after the next call, so copy what must outlast it.
const AdOverlayLayout& AdOverlay::CurrentLayout() const {
    if (!m_sdks || !m_engine) {
        m_layout = {};
        return m_layout;
    }
    const engine::ScreenSize s = engine::GetScreenSize(*m_engine);
    m_sdks->ReadBanners(m_banners);
    LayoutAdOverlay(m_sdks->Screen().Showing(), m_banners,
                    {static_cast<float>(s.width), static_cast<float>(s.height)}, m_layout);
    return m_layout;
}

bool AdOverlay::Covers(glm::vec2 screenPoint) const {
    if (!m_sdks) return false;
    // A full-screen ad takes the whole screen, its empty margins included, so no layout is needed.
    // Otherwise only the laid-out banners block the pointer.
    if (m_sdks->Screen().IsShowing()) return true;
    return CurrentLayout().Covers(screenPoint);
}

// The pointer comes first, so that a close it causes can lift the pause in this same frame.
void AdOverlay::BeginFrame(float /*dt*/) {
    if (m_interactive) HandlePointer();
    FollowPause();
}

// An ad may come up during the frame (a request from Update): pause from the next frame on.
void AdOverlay::LateUpdate(float /*dt*/) {
    FollowPause();
}

void AdOverlay::FollowPause() {
    if (!m_engine || !m_sdks) return;
    engine::Time& time = m_engine->GetTime();
    const bool showing = m_sdks->Screen().IsShowing();
    // The scale is saved only on the change from hidden to showing; saving it every frame would
    // store the pause's own 0. A game running at 0.5 goes to 0 and returns to 0.5 when the ad is
    // gone.
    if (showing && !m_paused) {
        m_savedTimeScale = time.timeScale;
        time.timeScale = 0.0f;
        m_paused = true;
    } else if (!showing && m_paused) {
        time.timeScale = m_savedTimeScale;
        m_paused = false;
    }
}

void AdOverlay::HandlePointer() {
    if (!m_ui || !m_sdks) return;
    const engine::PointerState& pointer = m_ui->GetPointerState();
    const AdOverlayLayout& layout = CurrentLayout();
    if (!layout.fullScreen) {
        // A press does not outlive the ad it began on.
        m_pressedAd = 0;
        return;
    }
    const FullScreenAdLayout& ad = *layout.fullScreen;
    const bool overClose = ad.closeButton.Contains(pointer.position);
    // A press is remembered by ad id, so if another ad takes its place before the release, that ad
    // is not closed by it. A press elsewhere stores 0.
    if (pointer.down) m_pressedAd = overClose ? ad.ad.id : 0;
    // Tested after the press, so a press and release within one frame still count as a click. The
    // release must also be over the button: sliding off cancels it.
    if (pointer.up) {
        const bool click = m_pressedAd == ad.ad.id && overClose;
        m_pressedAd = 0;
        // Close counts as watched once the countdown has run out, else as closed early.
        if (click) m_sdks->Screen().Close();
    } else if (!pointer.held) {
        // Without a held button there is no press to remember, even if its release was never seen.
        m_pressedAd = 0;
    }
}

void AdOverlay::Draw(engine::Painter& painter) {
    const AdOverlayLayout& layout = CurrentLayout();
    if (!layout.fullScreen && layout.banners.empty()) return;
    // The painter is shared, so its space is restored after drawing in screen coordinates.
    const engine::DrawSpace previous = painter.GetSpace();
    painter.SetSpace(engine::DrawSpace::Screen);
    for (const BannerLayout& b : layout.banners) DrawBanner(painter, b, layout.scale);
    // Drawn after the banners, so the full-screen ad lies on top of them.
    if (layout.fullScreen) DrawFullScreen(painter, *layout.fullScreen, layout.scale);
    painter.SetSpace(previous);
}

void AdOverlay::DrawBanner(engine::Painter& p, const BannerLayout& b, float s) {
    Fill(p, b.rect, kBannerFill);
    Outline(p, b.rect, kOutline, 2.0f * s);
    // The mark at the left, the banner's size and network in the room beside it.
    const float text = std::min(b.rect.height * 0.4f, 26.0f * s);
    // For a banner 50 high at scale 1 the text is 20, so the mark is 84 wide and 26 high. From a
    // height of 65 up, the limit of 26 holds the text size.
    const float pad = 6.0f * s;
    const OverlayRect badge{b.rect.x + pad, b.rect.y + b.rect.height - pad - text * 1.3f, text * 4.2f,
                            text * 1.3f};
    Fill(p, badge, kBadge);
    p.DrawText("Test ad", badge.Center(), text * 0.8f, kDark, engine::TextAlign::Center);
    // Formatted on the stack: the banner is drawn every frame.
    char label[96];
    const auto written =
        fmt::format_to_n(label, sizeof label, "{}x{} {}", b.banner.width, b.banner.height, b.banner.network);
    // The reported size is the full length before cutting, so it is limited to the buffer: a text
    // of 120 characters gives a view of 96. The view carries its own length, since no terminator
    // is written.
    const std::string_view sizeAndNetwork(label, std::min(written.size, sizeof label));
    // A tall banner has room for its text in the middle; a strip puts it beside the mark.
    const float left = badge.x + badge.width + pad;
    // A mark 26 high sets the limit at 78: a banner 50 high places its text beside the mark, and
    // one 250 high, with a larger mark of 33.8, centres it.
    const glm::vec2 middle = b.rect.height >= 3.0f * badge.height
                                 ? b.rect.Center()
                                 : glm::vec2{(left + b.rect.x + b.rect.width) * 0.5f, badge.Center().y};
    p.DrawText(sizeAndNetwork, middle, text * 0.8f, kDark, engine::TextAlign::Center);
}

// Painted from back to front: backdrop, card, texts, then the button. Sizes and offsets are
// multiplied by the layout scale to keep their proportions on other screens.
void AdOverlay::DrawFullScreen(engine::Painter& p, const FullScreenAdLayout& f, float s) {
    Fill(p, f.screen, kBackdrop);
    Fill(p, f.card, f.rewarded ? kRewardedCard : kInterstitialCard);
    Outline(p, f.card, kOutline, 4.0f * s);

    Fill(p, f.badge, kBadge);
    p.DrawText("Test ad", f.badge.Center(), 30.0f * s, kDark, engine::TextAlign::Center);

    const glm::vec2 c = f.card.Center();
    p.DrawText(FullScreenTitle(f), {c.x, c.y + 120.0f * s}, 64.0f * s, engine::Color::White(),
               engine::TextAlign::Center);
    p.DrawText(f.ad.network + " network", {c.x, c.y + 20.0f * s}, 32.0f * s, engine::Color::White(),
               engine::TextAlign::Center);
    p.DrawText(f.ad.unit, {c.x, c.y - 30.0f * s}, 24.0f * s, engine::Color::White(),
               engine::TextAlign::Center);

    if (f.rewarded) {
        Fill(p, f.progressBar, kBarBack);
        // The share is clamped, so time beyond the duration cannot push the bar past its frame; 2
        // of 5 seconds fill 0.4 of it. A duration of 0 counts as done, which also avoids dividing
        // by zero.
        const double done = f.ad.duration > 0.0 ? std::clamp(f.ad.elapsed / f.ad.duration, 0.0, 1.0) : 1.0;
        OverlayRect bar = f.progressBar;
        bar.width = static_cast<float>(bar.width * done);
        // At the very start the bar has no width, and an empty polygon is not drawn.
        if (bar.width > 0.0f) Fill(p, bar, kBarFill);
        p.DrawText(CountdownText(f), {c.x, f.progressBar.y + f.progressBar.height + 40.0f * s}, 36.0f * s,
                   engine::Color::White(), engine::TextAlign::Center);
    }

    Fill(p, f.closeButton, kButton);
    Outline(p, f.closeButton, kOutline, 3.0f * s);
    // The label is centred on the same rectangle that HandlePointer tests.
    p.DrawText(CloseLabel(f), f.closeButton.Center(), 34.0f * s, kDark, engine::TextAlign::Center);
}

}  // namespace game
