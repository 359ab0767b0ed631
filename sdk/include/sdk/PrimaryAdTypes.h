#pragma once
// Small value types of the primary ad network's interface.

#include <string>

namespace sdk {

struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kBannerSize{320, 50};            // the standard banner
inline constexpr AdSize kMediumRectangleSize{300, 250};  // the large banner

enum class AdPosition { Bottom, Top };

// A load request; the game sends the default one, without extra settings.
struct AdRequest {};

struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

// What the overlay needs to draw one banner.
struct BannerState {
    std::string network;
    std::string unit;
    int width = 0;
    int height = 0;
    bool bottom = true;
    bool loaded = false;
    bool visible = false;
};

}  // namespace sdk
