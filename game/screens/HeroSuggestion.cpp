/*
 * Decides whether a hero can be suggested and brings the label into line with the answer; without
 * a label the answer is still returned.
 */
#include "screens/HeroSuggestion.h"

#include <fmt/format.h>

#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/HeroShop.h"
#include "shell/Purse.h"

namespace game {

bool HeroSuggestion::Offer(int32_t roleId, const engine::Preferences* prefs) {
    engine::Text* text = label.Get();
    const RoleConfig* role = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
    const std::string* name = role ? role->Name() : nullptr;
    // `name` is tested here, so the text below dereferences it only for a role that has one.
    const bool shown = roleId != 0 && Prices::Hero(roleId) > 0 && name && !HeroShop::Owns(prefs, roleId);
    if (text) {
        if (shown) text->SetText(fmt::format("Try the {}: {} gold in HEROES", *name, Prices::Hero(roleId)));
        text->GetGameObject().SetActive(shown);
    }
    return shown;
}

}  // namespace game
