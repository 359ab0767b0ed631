/*
 * Turns the ad on show, the banner list and the screen size into the overlay's rectangles and
 * texts. LayoutAdOverlay fills the result, Covers tests points against it, and the text functions
 * choose their words from the rewarded and countdownDone flags set during layout.
 */
#include "ads/AdOverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace game {

bool AdOverlayLayout::Covers(glm::vec2 p) const {
    if (fullScreen) return true;
    return std::any_of(banners.begin(), banners.end(),
                       [p](const BannerLayout& b) { return b.rect.Contains(p); });
}

AdOverlayLayout LayoutAdOverlay(const std::optional<sdk::ShowingAd>& showing,
                                const std::vector<sdk::BannerState>& banners, glm::vec2 screen) {
    AdOverlayLayout out;
    LayoutAdOverlay(showing, banners, screen, out);
    return out;
}

void LayoutAdOverlay(const std::optional<sdk::ShowingAd>& showing,
                     const std::vector<sdk::BannerState>& banners, glm::vec2 screen, AdOverlayLayout& out) {
    // A 1125-pixel-wide screen gives a scale of 1.5; a width of zero falls back to 1.
    out.scale = screen.x > 0.0f ? screen.x / kReferenceWidth : 1.0f;
    out.fullScreen.reset();
    const float s = out.scale;

    // Counts the slots filled so far. Entries left from the last layout are overwritten, the list
    // grows only when they run out, and the resize after the loop drops the surplus.
    size_t shown = 0;
    for (const sdk::BannerState& b : banners) {
        if (!b.visible) continue;
        if (shown == out.banners.size()) out.banners.emplace_back();
        BannerLayout& l = out.banners[shown++];
        l.banner = b;
        l.rect.width = static_cast<float>(b.width) * s;
        l.rect.height = static_cast<float>(b.height) * s;
        l.rect.x = (screen.x - l.rect.width) * 0.5f;
        l.rect.y = b.bottom ? 0.0f : screen.y - l.rect.height;
    }
    out.banners.resize(shown);

    if (showing && showing->format != sdk::AdFormat::Banner) {
        FullScreenAdLayout f;
        f.ad = *showing;
        f.rewarded = showing->format == sdk::AdFormat::Rewarded;
        f.countdownDone = showing->remaining <= 0.0;
        // Rounds up, so 2.1 seconds left reads 3. The tiny subtraction keeps floating-point
        // residue just above 3.0 from reading 4, and at zero the result is still 0.
        f.secondsLeft = static_cast<int>(std::ceil(std::max(0.0, showing->remaining) - 1e-9));
        f.screen = {0.0f, 0.0f, screen.x, screen.y};
        const float margin = 40.0f * s;
        // The card is at most 760 reference pixels high and shrinks on short screens. At 750 by
        // 1334 the scale is 1, so min(1254, 760) gives 760 and the card starts at y 287.
        const float cardHeight = std::min(screen.y - 2.0f * margin, 760.0f * s);
        f.card = {margin, (screen.y - cardHeight) * 0.5f, screen.x - 2.0f * margin, cardHeight};
        f.badge = {f.card.x + 24.0f * s, f.card.y + f.card.height - 24.0f * s - 56.0f * s, 180.0f * s,
                   56.0f * s};
        const float closeWidth = (f.rewarded && !f.countdownDone ? 260.0f : 160.0f) * s;
        f.closeButton = {screen.x - margin - closeWidth, screen.y - margin - 80.0f * s, closeWidth,
                         80.0f * s};
        if (f.rewarded)
            f.progressBar = {f.card.x + 60.0f * s, f.card.y + 90.0f * s, f.card.width - 120.0f * s,
                             24.0f * s};
        out.fullScreen = std::move(f);
    }
}

std::string FullScreenTitle(const FullScreenAdLayout& layout) {
    return layout.rewarded ? "Rewarded video" : "Interstitial";
}

std::string CloseLabel(const FullScreenAdLayout& layout) {
    return layout.rewarded && !layout.countdownDone ? "Close early" : "Close";
}

std::string CountdownText(const FullScreenAdLayout& layout) {
    if (!layout.rewarded) return {};
    if (layout.countdownDone) return "Reward earned";
    return "Reward in " + std::to_string(layout.secondsLeft) + " s";
}

}  // namespace game
