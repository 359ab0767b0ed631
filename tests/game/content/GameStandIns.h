#pragma once
// The game's own component types that templates name. Until the gameplay components are part of
// the build, these stand-ins read the same fields with the same rules (no unknown field, every
// reference resolving inside the template), so a template that loads here loads in the game.

#include <nlohmann/json.hpp>

#include <string>

#include "actors/FeedbackComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace game::test {

class StandInComponent : public engine::Component {
public:
    explicit StandInComponent(std::string typeName) : m_typeName(std::move(typeName)) {}
    const std::string& GetTypeName() const { return m_typeName; }
    // Head sensors: what entered them, for the play checks.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::vector<engine::GameObject*> references;
    std::vector<std::string> entered;

private:
    std::string m_typeName;
};

inline void StandInComponent::OnTriggerEnter2D(engine::Collider2D& other) {
    entered.push_back(other.GetGameObject().GetName());
}

inline void RegisterGameComponentsForContent(engine::ComponentRegistry& registry) {
    RegisterFeedbackComponents(registry);
    for (const char* head : {"HeroHeadL", "HeroHeadR", "HeroHeadUp", "SpringChildMonster"}) {
        registry.Register(head,
                          [name = std::string(head)](engine::GameObject& target, const nlohmann::json& fields,
                                                     engine::TemplateContext& ctx) -> engine::Component& {
                              ctx.ExpectOnly(fields, {});
                              return target.AddComponent<StandInComponent>(name);
                          });
    }
    registry.Register("HeroCry",
                      [](engine::GameObject& target, const nlohmann::json& fields,
                         engine::TemplateContext& ctx) -> engine::Component& {
                          ctx.ExpectOnly(fields, {"LeyeObj", "ReyeObj", "TopObj"});
                          auto& c = target.AddComponent<StandInComponent>("HeroCry");
                          for (const char* field : {"LeyeObj", "ReyeObj", "TopObj"}) {
                              if (!ctx.Has(fields, field)) ctx.Fail(field, "is required");
                              ctx.ReadReference(fields, field, [&c, &ctx, field](engine::GameObject* go) {
                                  if (!go) ctx.Fail(field, "names no object");
                                  c.references.push_back(go);
                              });
                          }
                          return c;
                      });
}

}  // namespace game::test
