/*
 * Gives the registry one factory for each developer panel; a factory passes the allowed field
 * names to ExpectOnly, then adds the component to the given object.
 */
#include "devtools/DevtoolsComponents.h"

#include "devtools/SdkTest.h"
#include "devtools/characterRotate.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) {
    registry.Register("SdkTest",
                      [](engine::GameObject& g, const nlohmann::json& f,
                         engine::TemplateContext& ctx) -> engine::Component& {
                          ctx.ExpectOnly(f, {});
                          return g.AddComponent<SdkTest>();
                      });
    registry.Register("characterRotate",
                      [](engine::GameObject& g, const nlohmann::json& f,
                         engine::TemplateContext& ctx) -> engine::Component& {
                          ctx.ExpectOnly(f, {"frog"});
                          auto& panel = g.AddComponent<characterRotate>();
                          // The callback writes the target through a reference to the new
                          // component, so the component must still exist when the callback runs.
                          ctx.ReadReference(f, "frog", [&panel](engine::GameObject* go) { panel.frog = go; });
                          return panel;
                      });
}

}  // namespace game
