#pragma once
// Resource folders, sound names, view names and manager registry names.

#include <string_view>

namespace game {

struct AppConst {
    static constexpr std::string_view ConfigPath = "ConfigJson/";
    static constexpr std::string_view SoundPath = "Sound/";

    // Sound clips: file names under SoundPath without extension.
    static constexpr std::string_view bgmMusic = "bgm";
    static constexpr std::string_view winSound = "win";
    static constexpr std::string_view screechSound = "screech";
    static constexpr std::string_view springSound = "spring";
    static constexpr std::string_view wolfSound = "wolf";
    static constexpr std::string_view beeSound = "bee";
    static constexpr std::string_view ballonSound = "ballon";
    static constexpr std::string_view gasSound = "gas";
    static constexpr std::string_view boomSound = "boom";
    static constexpr std::string_view axeSound = "axe";
    static constexpr std::string_view shotSound = "shot";
    static constexpr std::string_view boomerangSound = "boomerang";
    static constexpr std::string_view windSound = "wind";
    // Feedback: a line landing or being hit, a stroke growing, a button tapped.
    static constexpr std::string_view impactSound = "impact";
    static constexpr std::string_view drawSound = "draw";
    static constexpr std::string_view tapSound = "tap";
    // A stroke stopped by something that blocks drawing.
    static constexpr std::string_view blockedSound = "blocked";
    // A gunner or thrower taking aim.
    static constexpr std::string_view aimSound = "aim";
    // A walker gathering itself to strike.
    static constexpr std::string_view gatherSound = "gather";
    // A star of the grade landing on the success window (one a star, each a little higher).
    static constexpr std::string_view starSound = "star";

    // Views.
    static constexpr std::string_view LoadingView = "LoadingView";
    static constexpr std::string_view GameView = "GameView";
    static constexpr std::string_view GameStartView = "GameStartView";
    static constexpr std::string_view NoticeView = "NoticeView";
    static constexpr std::string_view LevelMapView = "LevelMapView";
    static constexpr std::string_view WardrobeView = "WardrobeView";
    static constexpr std::string_view FinaleView = "FinaleView";

    // Registry names of the managers.
    static constexpr std::string_view TimerManager = "TimerManager";
    static constexpr std::string_view UIManager = "UIManager";
    static constexpr std::string_view AudioManager = "AudioManager";
    static constexpr std::string_view AssetsManager = "AssetsManager";
    static constexpr std::string_view ConfigManager = "ConfigManager";
};

}  // namespace game
