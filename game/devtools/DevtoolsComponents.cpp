#include "devtools/DevtoolsComponents.h"

#include "ads/AdBanner.h"
#include "ads/SdkInitialize.h"
#include "devtools/SdkTest.h"
#include "devtools/characterRotate.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) {
    // The ad panel's scene needs the banner facade and the SDK start-up on its object; a
    // registration made elsewhere for them wins.
    if (!registry.Has("AdBanner"))
        registry.Register("AdBanner", [](engine::GameObject& g, const nlohmann::json& f,
                                         engine::TemplateContext& ctx) -> engine::Component& {
            ctx.ExpectOnly(f, {});
            return g.AddComponent<AdBanner>();
        });
    if (!registry.Has("SdkInitialize"))
        registry.Register("SdkInitialize", [](engine::GameObject& g, const nlohmann::json& f,
                                              engine::TemplateContext& ctx) -> engine::Component& {
            ctx.ExpectOnly(f, {});
            return g.AddComponent<SdkInitialize>();
        });
    registry.Register("SdkTest", [](engine::GameObject& g, const nlohmann::json& f,
                                    engine::TemplateContext& ctx) -> engine::Component& {
        ctx.ExpectOnly(f, {});
        return g.AddComponent<SdkTest>();
    });
    registry.Register("characterRotate", [](engine::GameObject& g, const nlohmann::json& f,
                                            engine::TemplateContext& ctx) -> engine::Component& {
        ctx.ExpectOnly(f, {"frog"});
        auto& panel = g.AddComponent<characterRotate>();
        ctx.ReadReference(f, "frog", [&panel](engine::GameObject* go) { panel.frog = go; });
        return panel;
    });
}

}  // namespace game
