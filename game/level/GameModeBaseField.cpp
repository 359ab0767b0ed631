// GameModeBase: the play field of the level's record: background, hero, characters, balloons,
// the teaching figure and the drawing hint.

#include "level/GameModeBase.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "actors/Hero.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "actors/monsters/FlyMonster.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/YunMonster.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "level/DrawingHint.h"
#include "level/PlayWarmUp.h"
#include "screens/HintShop.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"

namespace game {
namespace {

// Numbers absent from a record's row read as 0, so a short row is accepted: {1.5} becomes (1.5, 0,
// 0) in ConvertToVector3.
float At(const std::vector<float>& a, size_t i) {
    return i < a.size() ? a[i] : 0.0f;
}

// Gives null when the assets manager, the role's resource name or the template is missing. It logs
// nothing itself; each caller reports the failure with its own context and goes on without the
// figure.
engine::GameObject* InstantiateRole(engine::Engine& engine, const RoleConfig& role) {
    AssetsManager* assets = Globals::Instance().assetsManager();
    const std::string* resource = role.Resource();
    if (!assets || !resource) return nullptr;
    auto tmpl = assets->GetAsset<engine::Template>(*resource, true);
    return tmpl ? engine::Instantiate(engine, *tmpl) : nullptr;
}

// Null means the level has no such table or the table is shorter than the character list;
// CreateNpc then leaves the template's own value in place.
const std::vector<float>* Row(const FloatArray2* rows, size_t k) {
    return rows && k < rows->size() ? &(*rows)[k] : nullptr;
}

}  // namespace

// A third number in the row is ignored and z stays 0, unlike in ConvertToVector3.
glm::vec3 GameModeBase::ConvertToVector2(const std::vector<float>& a) {
    return {At(a, 0), At(a, 1), 0.0f};
}
glm::vec3 GameModeBase::ConvertToVector3(const std::vector<float>& a) {
    return {At(a, 0), At(a, 1), At(a, 2)};
}

// Needs m_levelcfg to be set. Every early return leaves the renderer as it was, so a missing
// picture keeps whatever background was there before.
void GameModeBase::ShowBackground() {
    engine::SpriteRenderer* renderer = bgSprite.Get();
    const std::string* path = m_levelcfg->Background();
    if (!renderer || !path || path->empty()) return;
    const auto* resources = GetEngine().GetSystem<engine::Resources>();
    auto picture = resources ? resources->Load<engine::Texture>(*path) : nullptr;
    if (!picture) {
        engine::Log::ErrorF("关卡 {}: 背景图 {} 不存在", m_level, *path);
        return;
    }
    // The picture fills the camera's height and is at least as wide as the view.
    float height = 10.0f;
    // This width and the height above hold only when there is no main camera to measure.
    float viewWidth = 4.507f;
    if (engine::Camera* camera = engine::Camera::GetMain(GetEngine())) {
        height = 2.0f * camera->GetOrthographicSize();
        const glm::vec3 left = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        const glm::vec3 right = camera->ScreenToWorldPoint(
            glm::vec3(static_cast<float>(engine::GetScreenSize(GetEngine()).width), 0.0f, 0.0f));
        viewWidth = std::max(right.x - left.x, 0.0f);
    }
    // The lower bound of 1 keeps a picture of zero height from dividing by zero.
    const float aspect =
        static_cast<float>(picture->GetWidth()) / static_cast<float>(std::max(picture->GetHeight(), 1));
    glm::vec2 size{height * aspect, height};
    // Scales both sides, so the aspect is kept and the height may go past the view. A 1000 x 2000
    // picture at height 10 measures 5 x 10; for a view 6 wide the factor is 1.2 and it becomes 6 x
    // 12. The test for a positive width guards the division.
    if (size.x < viewWidth && size.x > 0.0f) size *= viewWidth / size.x;
    renderer->SetShapes({});
    renderer->SetSprite(std::move(picture), size);
}

void GameModeBase::CreateHero() {
    engine::GameObject* obj = role ? InstantiateRole(GetEngine(), *role) : nullptr;
    if (!obj) {
        engine::Log::ErrorF("英雄 {} 的模板无法生成", m_heroId);
        return;
    }
    Hero& hero = obj->AddComponent<Hero>();
    m_hero = &hero;
    if (const auto* resources = GetEngine().GetSystem<engine::Resources>(); resources && role->Resource()) {
        const std::string& look = *role->Resource();
        // The win and cry looks are set only when a template of that name is found; otherwise the
        // hero keeps the component's own values.
        if (!resources->Find<engine::Template>(look + "_win").empty()) hero.winLook = look + "_win";
        if (!resources->Find<engine::Template>(look + "_cry").empty()) hero.cryLook = look + "_cry";
    }
    if (const FloatArray* pos = m_levelcfg->PlayerPos())
        obj->GetTransform().SetPosition(ConvertToVector2(*pos));
    // Update reads the hero through this shared reference to decide between win and restart, so it
    // must follow every newly created hero.
    Globals::Instance().CurHero = &hero;
}

// Empties the field for the next set-up. The first call finds no list and only creates it, which
// is what lets CreateNpc, ReadyMonsters and CreateTeachingFigure use m_monsterList without a
// check. Later calls dispose of the monsters' children, then of the monsters, then of whatever
// still hangs under the terrain.
void GameModeBase::RemovePreviousSetUp() {
    if (!m_monsterList) {
        m_monsterList.emplace();
        return;
    }
    engine::Engine& engine = GetEngine();
    for (const engine::Ref<Monster>& ref : *m_monsterList) {
        Monster* monster = ref.Get();
        if (!monster) continue;
        // A YunMonster's children go back to the shared pools under their object names to be used
        // again, so they must not be destroyed like those of the other kinds.
        if (dynamic_cast<YunMonster*>(monster)) {
            if (monster->ChildObjList)
                for (const auto& child : *monster->ChildObjList)
                    if (engine::GameObject* obj = child.Get())
                        ChildMonsterPools::Instance().SetPools(obj->GetName(), *obj);
        } else if (monster->ChildObjList) {
            for (const auto& child : *monster->ChildObjList)
                if (engine::GameObject* obj = child.Get()) engine.Destroy(obj);
            // Cleared before TearDown, so that it does not find references to children already
            // handed to Destroy.
            monster->ChildObjList->clear();
        }
        monster->TearDown();
        engine.Destroy(monster->GetGameObject());
    }
    m_monsterList->clear();
    // Takes along what is not in m_monsterList but was parented to the terrain.
    if (engine::GameObject* terrain = TerrainFaObj.Get())
        for (engine::Transform* child : terrain->GetTransform().GetChildren())
            engine.Destroy(child->GetGameObject());
}

// The order matters: the old field goes first, every character exists before balloons are bound,
// and the list is filled before ReadyMonsters reads it. Without a level record the old field is
// still removed and the clocks are still reset, but nothing is built.
void GameModeBase::InitTerrain() {
    RemovePreviousSetUp();
    if (m_levelcfg) {
        // Collected while the characters are created and joined afterwards, because a balloon may
        // stand in the list before the character it carries.
        std::vector<Monster*> balloons;
        std::vector<std::pair<int, Monster*>> carried;
        int swarmCount = 0;
        if (const IntArray* npcs = m_levelcfg->Npcs())
            for (size_t k = 0; k < npcs->size(); ++k)
                CreateNpc(static_cast<int>(k), (*npcs)[k], swarmCount, balloons, carried);
        BindBalloons(balloons, carried);
        if (!m_effectsReady) {
            ReadyEffectsAndSounds(GetEngine());
            m_effectsReady = true;
        }
        ReadyMonsters(GetEngine(), *m_monsterList);
        // Created after ReadyMonsters, so the teaching figure is not among the monsters passed to
        // it.
        CreateTeachingFigure();
        ShowDrawingHint();
        // What the player is shown first; the end-to-end runs read it.
        std::string with;
        if (const engine::GameObject* hint = HelpPre.Get(); hint && hint->ActiveSelf())
            with = "its drawing hint";
        if (const FloatArray* teaching = m_levelcfg->TeachingPos(); teaching && teaching->size() >= 3)
            with += (with.empty() ? "" : " and ") +
                    fmt::format("teaching figure {}", static_cast<int32_t>((*teaching)[2]));
        engine::Log::InfoF("GameModeBase: level {} set up{}", m_level, with.empty() ? "" : " with " + with);
    }
    // Replays and recordings are timed from the set-up.
    if (auto* input = GetEngine().GetSystem<engine::Input>()) input->ResetClock();
    // The time reported in RoundResult counts from here and so includes the wait before the first
    // stroke, which m_gameTime leaves out.
    m_setUpTime = GetEngine().GetTime().time;
}

// Creates one character of the level and sorts it for BindBalloons. `index` is its place in
// Npcs(), which also selects its position, rotation and scale rows. It is not its place in
// m_monsterList: a character that cannot be created is skipped there, while the indices of those
// after it stay the same.
Monster* GameModeBase::CreateNpc(int index, int32_t roleId, int& swarmCount, std::vector<Monster*>& balloons,
                                 std::vector<std::pair<int, Monster*>>& carried) {
    const RoleConfig* npcRole = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
    if (!npcRole) {
        engine::Log::Error("role表不存在该ID " + std::to_string(roleId));
        return nullptr;
    }
    engine::GameObject* obj = InstantiateRole(GetEngine(), *npcRole);
    if (!obj) {
        engine::Log::ErrorF("关卡 {}: 角色 {} 的模板无法生成, 跳过", m_level, roleId);
        return nullptr;
    }
    Monster* monster = nullptr;
    {
        // The fields are in place before the component wakes.
        engine::Engine::ConstructionBatch batch(GetEngine());
        const MonsterKind kind = CharacterKindOf(npcRole->GongNeng());
        monster = &AttachMonsterKind(*obj, kind);
        switch (kind) {
            case MonsterKind::Fly: {
                auto& fly = static_cast<FlyMonster&>(*monster);
                const FloatArray2* courses[] = {
                    m_levelcfg->OneflyRotationsTime(), m_levelcfg->TwoflyRotationsTime(),
                    m_levelcfg->ThreeflyRotationsTime(), m_levelcfg->FoureflyRotationsTime()};
                // Courses go by the order of the Fly characters alone: with Npcs() holding Fly,
                // Plain, Fly, the second Fly has swarmCount 1 and gets TwoflyRotationsTime. There
                // are four courses, so a fifth Fly is given none.
                if (swarmCount < 4) fly.flyRotationsTime = courses[swarmCount];
                ++swarmCount;
                break;
            }
            case MonsterKind::Spring:
                static_cast<SpringMonster&>(*monster).Id = index;
                break;
            case MonsterKind::QiQiu:
                balloons.push_back(monster);
                break;
            // Only characters outside the active kinds can hang from a balloon.
            case MonsterKind::FollowEffect:
            case MonsterKind::Plain:
            case MonsterKind::Cannon:
                // The index is kept beside the monster because Balloons() names its characters by
                // their place in Npcs().
                carried.emplace_back(index, monster);
                break;
            default:
                break;
        }
        monster->roleConfig = npcRole;
    }
    m_monsterList->emplace_back(monster);

    const size_t k = static_cast<size_t>(index);
    engine::Transform& t = obj->GetTransform();
    if (const auto* pos = Row(m_levelcfg->NpcPositions(), k)) t.SetPosition(ConvertToVector3(*pos));
    if (const auto* rot = Row(m_levelcfg->NpcRotations(), k)) t.SetEulerAngles(ConvertToVector3(*rot));
    if (const auto* scale = Row(m_levelcfg->NpcSclaes(), k)) t.SetLocalScale(ConvertToVector3(*scale));
    // Under the terrain the character is also reached by the sweep of children in
    // RemovePreviousSetUp.
    if (engine::GameObject* terrain = TerrainFaObj.Get()) t.SetParent(&terrain->GetTransform(), true);
    return monster;
}

// Entry i of Balloons() belongs to the i-th balloon created, and its value is the Npcs() index of
// the character to carry. With Npcs() holding balloon, plain, balloon, cannon and Balloons() = [3,
// 1], the balloon at 0 carries the cannon at 3 and the balloon at 2 carries the plain character at
// 1.
void GameModeBase::BindBalloons(const std::vector<Monster*>& balloons,
                                const std::vector<std::pair<int, Monster*>>& carried) {
    const IntArray* bindings = m_levelcfg->Balloons();
    if (!bindings) return;
    for (size_t i = 0; i < bindings->size(); ++i) {
        const int index = (*bindings)[i];
        auto it =
            std::find_if(carried.begin(), carried.end(), [index](const auto& e) { return e.first == index; });
        // An index that names no carriable character, or an entry beyond the last balloon, is
        // logged and passed over; the remaining entries are still bound.
        if (it == carried.end() || i >= balloons.size()) {
            engine::Log::ErrorF("关卡 {}: balloons[{}] = {} 没有可挂的角色或气球", m_level, i, index);
            continue;
        }
        it->second->IsQiQiu = true;
        // The cast relies on CreateNpc putting only characters of kind QiQiu into `balloons`.
        static_cast<QiQiuMonster*>(balloons[i])->BangDingObjMonster = it->second;
    }
}

// The row holds x, y and a role id, in that order. A level without the row, or with an empty one,
// has no figure. The figure is a plain Monster whatever its role's kind, so it gets no
// kind-specific behaviour.
void GameModeBase::CreateTeachingFigure() {
    const FloatArray* pos = m_levelcfg->TeachingPos();
    if (!pos || pos->empty()) return;
    const int32_t roleId = static_cast<int32_t>(At(*pos, 2));
    const RoleConfig* teacher = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
    if (!teacher) {
        engine::Log::Error("role表不存在该ID " + std::to_string(roleId));
        return;
    }
    engine::GameObject* obj = InstantiateRole(GetEngine(), *teacher);
    if (!obj) {
        engine::Log::ErrorF("关卡 {}: 教学角色 {} 的模板无法生成", m_level, roleId);
        return;
    }
    Monster* monster = nullptr;
    {
        // As in CreateNpc, roleConfig has to be set before the batch ends and the component wakes.
        engine::Engine::ConstructionBatch batch(GetEngine());
        monster = &obj->AddComponent<Monster>();
        monster->roleConfig = teacher;
    }
    // Being in the list, the figure is torn down with the characters at the next set-up, and a win
    // stops its body too.
    m_monsterList->emplace_back(monster);
    // Depth is fixed because the third number of the row is the role id, not a z.
    obj->GetTransform().SetPosition({At(*pos, 0), At(*pos, 1), -0.2f});
    if (engine::GameObject* terrain = TerrainFaObj.Get())
        obj->GetTransform().SetParent(&terrain->GetTransform(), true);
}

void GameModeBase::ShowDrawingHint() {
    engine::GameObject* hint = HelpPre.Get();
    if (!hint || !m_levelcfg->HelpPos()) return;
    // A bought hint is shown again at every set-up, for nothing; otherwise the opening one.
    m_hintIsBought = HintShop::IsHintBought(Prefs(), m_level);
    // The extent is chosen afresh at each set-up, so a nudge hidden by the first stroke comes back
    // after a restart.
    PlaceDrawingHint(*hint, m_hintIsBought ? HintExtent::Whole : DrawingHint::OpeningExtent(*m_levelcfg));
    // Empty during the first set-up, when the screen is not open yet; Start then tells the shop
    // itself.
    if (HintShop* shop = m_hintShop.Get()) shop->SetLevel(m_level, m_failCount);
}

// The caller must have checked HelpPos(), which is dereferenced here. Its numbers are x, y and the
// turn about z: {1, 2, 90} puts the hint at (1, 2, -0.1) with a z angle of 90.
void GameModeBase::PlaceDrawingHint(engine::GameObject& hint, HintExtent extent) {
    const FloatArray* pos = m_levelcfg->HelpPos();
    hint.GetTransform().SetPosition({At(*pos, 0), At(*pos, 1), -0.1f});
    hint.GetTransform().SetEulerAngles({0.0f, 0.0f, At(*pos, 2)});
    // BeginDrawLine may have switched the object off during the last round.
    hint.SetActive(true);
    DrawingHint::Show(hint, *m_levelcfg, extent);
}

// Answers the hint shop's wholeHintWanted event. A request for a level other than the one on the
// field is dropped, so the stroke of one level is not drawn on another.
void GameModeBase::ShowWholeHint(int level) {
    engine::GameObject* hint = HelpPre.Get();
    if (!hint || !m_levelcfg || level != m_level || !m_levelcfg->HelpPos()) return;
    // From here on BeginDrawLine stops only the hand and leaves the dots to be traced, instead of
    // hiding the whole hint.
    m_hintIsBought = true;
    PlaceDrawingHint(*hint, HintExtent::Whole);
}

}  // namespace game
