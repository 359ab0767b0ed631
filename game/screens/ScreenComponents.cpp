#include "screens/ScreenComponents.h"

#include <initializer_list>
#include <string_view>

#include "engine/render/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameStartView.h"
#include "screens/GameView.h"
#include "screens/RoundClock.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads the widget fields of one screen; each must be present.
class WidgetReader {
public:
    WidgetReader(const Json& fields, engine::TemplateContext& ctx) : m_fields(fields), m_ctx(ctx) {}

    void Object(std::string_view field, engine::Ref<engine::GameObject>& slot) {
        Need(field);
        m_ctx.ReadReference(m_fields, field, [&slot](engine::GameObject* go) { slot = go; });
    }
    template <class T>
    void Component(std::string_view field, engine::Ref<T>& slot) {
        Need(field);
        m_ctx.ReadComponentReference<T>(m_fields, field, [&slot](T* c) { slot = c; });
    }

private:
    void Need(std::string_view field) {
        if (!m_ctx.Has(m_fields, field)) m_ctx.Fail(field, "is required (a path, or null for none)");
    }
    const Json& m_fields;
    engine::TemplateContext& m_ctx;
};

engine::Component& MakeGameView(engine::GameObject& target, const Json& fields,
                                engine::TemplateContext& ctx) {
    ctx.ExpectOnly(
        fields,
        {"background",   "timeText",    "pauseBtn",      "pauseWin",      "pauseClose",        "pauseBack",
         "pauseRestart", "failedWin",   "failedClose",   "failedAdd",     "startGameBtn",      "successWin",
         "successback",  "successNext", "succesLevel",   "LevelInfoGlob", "soundBtn",          "soundOpen",
         "soundClose",   "shockBtn",    "shockOpen",     "shockClose",    "switchBtn",         "switchChiLun",
         "switchBgRect", "bottomObj",   "SkipLevelBtn",  "winCaiDaiObj",  "GlobObj",           "X3obj",
         "X10obj",       "AllGlobs",    "m_winAnimator", "m_nextIngObj",  "m_nextIngFatherObj"});
    GameView& v = target.AddComponent<GameView>();
    WidgetReader r(fields, ctx);
    r.Object("background", v.background);
    r.Component("timeText", v.timeText);
    r.Component("pauseBtn", v.pauseBtn);
    r.Object("pauseWin", v.pauseWin);
    r.Component("pauseClose", v.pauseClose);
    r.Component("pauseBack", v.pauseBack);
    r.Component("pauseRestart", v.pauseRestart);
    r.Object("failedWin", v.failedWin);
    r.Component("failedClose", v.failedClose);
    r.Component("failedAdd", v.failedAdd);
    r.Component("startGameBtn", v.startGameBtn);
    r.Object("successWin", v.successWin);
    r.Component("successback", v.successback);
    r.Component("successNext", v.successNext);
    r.Component("succesLevel", v.succesLevel);
    r.Component("LevelInfoGlob", v.LevelInfoGlob);
    r.Component("soundBtn", v.soundBtn);
    r.Object("soundOpen", v.soundOpen);
    r.Object("soundClose", v.soundClose);
    r.Component("shockBtn", v.shockBtn);
    r.Object("shockOpen", v.shockOpen);
    r.Object("shockClose", v.shockClose);
    r.Component("switchBtn", v.switchBtn);
    r.Object("switchChiLun", v.switchChiLun);
    r.Component("switchBgRect", v.switchBgRect);
    r.Object("bottomObj", v.bottomObj);
    r.Component("SkipLevelBtn", v.SkipLevelBtn);
    r.Object("winCaiDaiObj", v.winCaiDaiObj);
    r.Component("GlobObj", v.GlobObj);
    r.Component("X3obj", v.X3obj);
    r.Component("X10obj", v.X10obj);
    r.Component("AllGlobs", v.AllGlobs);
    r.Component("m_winAnimator", v.m_winAnimator);
    r.Object("m_nextIngObj", v.m_nextIngObj);
    r.Object("m_nextIngFatherObj", v.m_nextIngFatherObj);
    return v;
}

engine::Component& MakeGameStartView(engine::GameObject& target, const Json& fields,
                                     engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"window", "playBtn", "levelText"});
    GameStartView& v = target.AddComponent<GameStartView>();
    WidgetReader r(fields, ctx);
    r.Object("window", v.window);
    r.Component("playBtn", v.playBtn);
    r.Component("levelText", v.levelText);
    return v;
}

engine::Component& MakeRoundClock(engine::GameObject& target, const Json& fields,
                                  engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"fill", "label"});
    RoundClock& clock = target.AddComponent<RoundClock>();
    WidgetReader r(fields, ctx);
    r.Component("fill", clock.fill);
    r.Component("label", clock.label);
    return clock;
}

}  // namespace

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register("GameView", MakeGameView);
    registry.Register("GameStartView", MakeGameStartView);
    registry.Register("RoundClock", MakeRoundClock);
}

}  // namespace game
