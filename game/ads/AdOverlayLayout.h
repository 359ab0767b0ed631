#pragma once
// Where the ad overlay puts things, worked out from what the SDKs show and the screen size, so
// that drawing and the pointer test agree. Screen pixels, origin at the bottom left, y up; sizes
// are reference pixels of the 750-wide screen, scaled to the real width.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

#include "sdk/AdScreen.h"
#include "sdk/PrimaryAdTypes.h"

namespace game {

struct OverlayRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct FullScreenAdLayout {
    sdk::ShowingAd ad;
    OverlayRect screen;
    OverlayRect card;
    OverlayRect badge;        // the "Test ad" mark
    OverlayRect closeButton;  // closes the ad (early, for a rewarded video still counting)
    OverlayRect progressBar;  // rewarded only: the countdown as a bar
    bool rewarded = false;
    bool countdownDone = false;
    int secondsLeft = 0;  // whole seconds, rounded up
};

struct BannerLayout {
    sdk::BannerState banner;
    OverlayRect rect;
};

struct AdOverlayLayout {
    float scale = 1.0f;  // real pixels per reference pixel
    std::optional<FullScreenAdLayout> fullScreen;
    std::vector<BannerLayout> banners;  // visible ones only, in the order the SDKs list them

    // Whether the overlay covers the point: everywhere while a full-screen ad shows, else on a
    // visible banner.
    bool Covers(glm::vec2 screenPoint) const;
};

inline constexpr float kReferenceWidth = 750.0f;

AdOverlayLayout LayoutAdOverlay(const std::optional<sdk::ShowingAd>& showing,
                                const std::vector<sdk::BannerState>& banners, glm::vec2 screenSize);
// The same into `out`, reusing its banners' storage (the overlay lays out every frame).
void LayoutAdOverlay(const std::optional<sdk::ShowingAd>& showing,
                     const std::vector<sdk::BannerState>& banners, glm::vec2 screenSize,
                     AdOverlayLayout& out);

// Texts the overlay shows.
std::string FullScreenTitle(const FullScreenAdLayout& layout);
std::string CloseLabel(const FullScreenAdLayout& layout);
std::string CountdownText(const FullScreenAdLayout& layout);

}  // namespace game
