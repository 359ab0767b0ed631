/*
 * Turns the fields of a screen's template into a component whose references point at the right
 * objects. For a screen with widgets, a table pairs field names with member pointers, and
 * MakeScreen walks it to check the fields, add the component and fill its members; the small
 * factory functions only choose the table. Screens without fields go through MakeBuiltScreen,
 * which just refuses fields and adds the component. RegisterScreenComponents then ties each
 * template name to its factory.
 */
#include "screens/ScreenComponents.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/render/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FinaleView.h"
#include "screens/GameStartView.h"
#include "screens/GameView.h"
#include "screens/HeroSuggestion.h"
#include "screens/HintShop.h"
#include "screens/LevelMapView.h"
#include "screens/RoundClock.h"
#include "screens/SuccessStars.h"
#include "screens/TapSounds.h"
#include "screens/WardrobeView.h"

namespace game {
namespace {

using Json = nlohmann::json;

// One widget of a screen: its field name in the screen's template and the member it fills. Each
// screen lists its widgets once; the factory accepts exactly these fields and requires each of
// them (a path, or null for none).
template <class View>
struct Widget {
    using Slot = std::variant<engine::Ref<engine::GameObject> View::*, engine::Ref<engine::Text> View::*,
                              engine::Ref<engine::Button> View::*, engine::Ref<engine::RectTransform> View::*,
                              engine::Ref<engine::Animator> View::*>;
    // A view, not a copy: the tables below fill it from string literals, which live as long as the
    // program.
    std::string_view name;
    // The alternative held here records what kind of reference the member is, so one array can mix
    // objects, texts and buttons. A member of a kind outside the five does not compile in a table
    // until Slot lists that kind.
    Slot slot;
};

// Left undefined on purpose of the lookup: only the specialisation for engine::Ref has a type, so
// using it on anything else stops the build. Ref<Text> gives Text.
template <class T>
struct RefTarget;
template <class T>
struct RefTarget<engine::Ref<T>> {
    using type = T;
};

// View and N both come from the table argument, so a factory names neither. Names that the table
// lacks are checked before the component is added; whether each listed field is present is checked
// one by one afterwards, just before that field is read.
template <class View, size_t N>
View& MakeScreen(engine::GameObject& target, const Json& fields, engine::TemplateContext& ctx,
                 const std::array<Widget<View>, N>& widgets) {
    // ExpectOnly needs the bare names, so they are copied out of the table; the array has the
    // table's own length and cannot fall out of step with it.
    std::array<std::string_view, N> names;
    for (size_t i = 0; i < N; ++i) names[i] = widgets[i].name;
    ctx.ExpectOnly(fields, names);
    View& view = target.AddComponent<View>();
    for (const Widget<View>& widget : widgets) {
        if (!ctx.Has(fields, widget.name)) ctx.Fail(widget.name, "is required (a path, or null for none)");
        // The lambda is compiled once for each alternative of Slot, so inside it the member
        // pointer has its exact type and T is known at compile time.
        std::visit(
            [&](auto member) {
                // A reference to the component's own member, not to a local copy. The callbacks
                // below capture it and write the found object straight into the component.
                auto& slot = view.*member;
                using T = typename RefTarget<std::decay_t<decltype(slot)>>::type;
                // A GameObject is the object itself, not a component on it, so it takes a
                // different read. With "if constexpr" the other branch is dropped for that type,
                // and ReadComponentReference is never instantiated with GameObject.
                if constexpr (std::is_same_v<T, engine::GameObject>)
                    ctx.ReadReference(fields, widget.name, [&slot](engine::GameObject* go) { slot = go; });
                else
                    ctx.ReadComponentReference<T>(fields, widget.name, [&slot](T* c) { slot = c; });
            },
            widget.slot);
    }
    return view;
}

// The strings must match the templates letter for letter, including spellings such as
// "succesLevel" and "successback"; changing one here without the templates makes the old field
// unexpected and the new one missing. The array length is deduced, so a new widget needs just its
// row here and its member in the view.
const auto kGameViewWidgets = std::to_array<Widget<GameView>>({
    {"background", &GameView::background},
    {"timeText", &GameView::timeText},
    {"pauseBtn", &GameView::pauseBtn},
    {"pauseWin", &GameView::pauseWin},
    {"pauseClose", &GameView::pauseClose},
    {"pauseBack", &GameView::pauseBack},
    {"pauseRestart", &GameView::pauseRestart},
    {"failedWin", &GameView::failedWin},
    {"failedClose", &GameView::failedClose},
    {"failedAdd", &GameView::failedAdd},
    {"startGameBtn", &GameView::startGameBtn},
    {"successWin", &GameView::successWin},
    {"successback", &GameView::successback},
    {"successNext", &GameView::successNext},
    {"succesLevel", &GameView::succesLevel},
    {"LevelInfoGlob", &GameView::LevelInfoGlob},
    {"soundBtn", &GameView::soundBtn},
    {"soundOpen", &GameView::soundOpen},
    {"soundClose", &GameView::soundClose},
    {"shockBtn", &GameView::shockBtn},
    {"shockOpen", &GameView::shockOpen},
    {"shockClose", &GameView::shockClose},
    {"switchBtn", &GameView::switchBtn},
    {"switchChiLun", &GameView::switchChiLun},
    {"switchBgRect", &GameView::switchBgRect},
    {"bottomObj", &GameView::bottomObj},
    {"SkipLevelBtn", &GameView::SkipLevelBtn},
    {"winCaiDaiObj", &GameView::winCaiDaiObj},
    {"GlobObj", &GameView::GlobObj},
    {"X3obj", &GameView::X3obj},
    {"X10obj", &GameView::X10obj},
    {"AllGlobs", &GameView::AllGlobs},
    {"m_winAnimator", &GameView::m_winAnimator},
    {"m_nextIngObj", &GameView::m_nextIngObj},
    {"m_nextIngFatherObj", &GameView::m_nextIngFatherObj},
});

// The kind of component a field needs is not written in the row: it follows from the declared type
// of the member, so changing that type changes what the template must supply.
const auto kGameStartViewWidgets = std::to_array<Widget<GameStartView>>({
    {"window", &GameStartView::window},
    {"playBtn", &GameStartView::playBtn},
    {"levelText", &GameStartView::levelText},
    {"headlineText", &GameStartView::headlineText},
    {"mapBtn", &GameStartView::mapBtn},
    {"heroesBtn", &GameStartView::heroesBtn},
});

// The screen is returned as its base class, which gives every factory here the same signature
// whatever view it makes.
engine::Component& MakeGameView(engine::GameObject& target, const Json& fields,
                                engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kGameViewWidgets);
}

engine::Component& MakeGameStartView(engine::GameObject& target, const Json& fields,
                                     engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kGameStartViewWidgets);
}

// Rows are matched by name, so their order does not affect which member a field fills; it sets the
// order in which the fields are checked and read.
const auto kRoundClockWidgets = std::to_array<Widget<RoundClock>>({
    {"fill", &RoundClock::fill},
    {"label", &RoundClock::label},
});

engine::Component& MakeRoundClock(engine::GameObject& target, const Json& fields,
                                  engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kRoundClockWidgets);
}

const auto kHintShopWidgets = std::to_array<Widget<HintShop>>({
    {"button", &HintShop::button},
    {"priceTag", &HintShop::priceTag},
    {"priceText", &HintShop::priceText},
    {"adBadge", &HintShop::adBadge},
    {"ownedMark", &HintShop::ownedMark},
});

engine::Component& MakeHintShop(engine::GameObject& target, const Json& fields,
                                engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kHintShopWidgets);
}

const auto kSuccessStarsWidgets = std::to_array<Widget<SuccessStars>>({
    {"starL", &SuccessStars::starL},
    {"starM", &SuccessStars::starM},
    {"starR", &SuccessStars::starR},
});

engine::Component& MakeSuccessStars(engine::GameObject& target, const Json& fields,
                                    engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kSuccessStarsWidgets);
}

// A table of one row still goes through the same checks: leaving out "label" fails just as it
// would in a longer table.
const auto kHeroSuggestionWidgets = std::to_array<Widget<HeroSuggestion>>({
    {"label", &HeroSuggestion::label},
});

engine::Component& MakeHeroSuggestion(engine::GameObject& target, const Json& fields,
                                      engine::TemplateContext& ctx) {
    return MakeScreen(target, fields, ctx, kHeroSuggestionWidgets);
}

// The screens that make their contents from the tables take no fields, nor do the tap sounds.
template <class View>
engine::Component& MakeBuiltScreen(engine::GameObject& target, const Json& fields,
                                   engine::TemplateContext& ctx) {
    // The empty list means that no field name is acceptable, so a stray field is reported rather
    // than ignored.
    ctx.ExpectOnly(fields, {});
    return target.AddComponent<View>();
}

}  // namespace

// The strings are the names that templates use, separate from the C++ class names even where the
// two agree; renaming a class does not require changing them.
void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register("GameView", MakeGameView);
    registry.Register("GameStartView", MakeGameStartView);
    registry.Register("RoundClock", MakeRoundClock);
    registry.Register("HintShop", MakeHintShop);
    registry.Register("SuccessStars", MakeSuccessStars);
    registry.Register("HeroSuggestion", MakeHeroSuggestion);
    // No argument mentions the view type, so it has to be spelled out here; each instantiation is
    // then an ordinary function with the same signature as the factories above.
    registry.Register("LevelMapView", MakeBuiltScreen<LevelMapView>);
    registry.Register("WardrobeView", MakeBuiltScreen<WardrobeView>);
    registry.Register("FinaleView", MakeBuiltScreen<FinaleView>);
    registry.Register("TapSounds", MakeBuiltScreen<TapSounds>);
}

}  // namespace game
