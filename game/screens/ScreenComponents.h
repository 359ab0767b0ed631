#pragma once
// Template names and fields of the screens. Every widget field is a path to an object of the
// same template ("" is the screen's own object); each one must be given, null leaves it empty.
// A field naming a button, text, rectangle or animator needs that component on the object.
//
//   "GameView": background, timeText (Text), pauseBtn (Button), pauseWin, pauseClose, pauseBack,
//     pauseRestart (Buttons), failedWin, failedClose, failedAdd (Buttons), startGameBtn (Button),
//     successWin, successback, successNext (Buttons), succesLevel, LevelInfoGlob (Texts),
//     soundBtn (Button), soundOpen, soundClose, shockBtn (Button), shockOpen, shockClose,
//     switchBtn (Button), switchChiLun, switchBgRect (RectTransform), bottomObj,
//     SkipLevelBtn (Button), winCaiDaiObj, GlobObj (RectTransform), X3obj, X10obj (Buttons),
//     AllGlobs (Text), m_winAnimator (Animator), m_nextIngObj, m_nextIngFatherObj
//   "GameStartView": window, playBtn (Button), levelText (Text), headlineText (Text), mapBtn,
//     heroesBtn (Buttons)
//   "SuccessStars": starL, starM, starR (Texts, the grade's stars left to right)
//   "HeroSuggestion": label (Text, the line that suggests a hero)
//   "LevelMapView", "WardrobeView", "FinaleView": no fields (their contents follow the tables)
//   "RoundClock": fill (RectTransform, the bar that empties), label (Text, the seconds left)
//   "TapSounds": no fields; on the persistent interface root

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
