#pragma once
// Short-lived visual effects made from templates by path. Effect objects are pooled per path
// under the persistent "EffectPool" object and never destroyed: an effect that ends is hidden
// and the next effect of that path takes it. Every effect gets an id (1, 2, 3, ...; 0 means
// none was made) with which its creator can end it early. Stepped by Globals' update.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "shell/Effect.h"
#include "shell/MngBase.h"

namespace game {

class EffectManager : public MngBase {
public:
    ~EffectManager() override;

    // Makes the pool object under the entry component and subscribes the step to update.
    void Init() override;
    // Unsubscribes the step.
    void Dispose() override;

    // Attached to `target`; 0 when the target is empty or destroyed or nothing could be made.
    int32_t AddEffect(engine::GameObject* target, bool isFollowing, std::string_view path, float existTime,
                      const glm::quat& rotation, bool isGoto);
    // Placed at `position` on the default layer; 0 when nothing could be made.
    int32_t AddEffect(const glm::vec3& position, std::string_view path, float existTime,
                      const glm::quat& rotation);
    Effect* CreateEffect(engine::GameObject* target, bool isFollowing, std::string_view path, float existTime,
                         const glm::quat& rotation, bool isGoto);
    Effect* CreateEffect(const glm::vec3& position, std::string_view path, float existTime,
                         const glm::quat& rotation);
    // The effect ends at the end of the next step; an id that is not live is ignored.
    void RemoveEffect(int32_t id);
    // Ends the effect a component holds by id, if any, and clears the id (safe to repeat).
    static void ReleaseHeld(int32_t& id);

    void Step(float delta);

    // Makes hidden copies of the effect at `path` until its pool holds `count` (or as many as can
    // be built): an effect that first shows in play then allocates nothing.
    void Ready(std::string_view path, size_t count);

    engine::GameObject* GetPoolRoot() const { return m_effectPoolRoot.Get(); }
    // The live effect of `id`, or null.
    Effect* GetEffect(int32_t id) const;
    size_t LiveCount() const { return m_effectDic.size(); }
    // Every effect object made for `path`, in creation order.
    const std::vector<std::unique_ptr<Effect>>* GetPool(std::string_view path) const;

private:
    friend class MngBase;
    explicit EffectManager(engine::Component& main) : m_main(&main) {}

    Effect* FindOrMake(std::string_view path);
    // A new hidden effect in the path's pool; null when its template cannot be built.
    Effect* Make(std::string_view path);
    // A hidden effect taken over by a new one: the ids that still name it end, so their clocks
    // and removals no longer reach the new owner.
    void EndIdsOf(const Effect& effect);
    int32_t Enter(Effect* effect);

    engine::Ref<engine::Component> m_main;
    // Live effects by id, in id order (ids only grow, so entering appends): a flat list keeps
    // its storage, so entering an effect allocates nothing once it has grown.
    using EffectEntry = std::pair<int32_t, Effect*>;
    std::vector<EffectEntry> m_effectDic;
    std::vector<EffectEntry>::iterator FindEntry(int32_t id);
    std::vector<EffectEntry>::const_iterator FindEntry(int32_t id) const;
    engine::Ref<engine::GameObject> m_effectPoolRoot;
    std::map<std::string, std::vector<std::unique_ptr<Effect>>, std::less<>> m_effectPool;
    int32_t m_id = 0;
    // Kept small and without duplicates; reserved so that ending effects allocates nothing.
    std::vector<int32_t> m_effectToBeRemovedSet;
    engine::ScopedConnection m_step;
};

}  // namespace game
