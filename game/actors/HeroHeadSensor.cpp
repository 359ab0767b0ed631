/*
 * Ends the round when something enters one of the hero's head sensors. The touching object is
 * sorted in turn: a finished round and the two exempt tags drop out, then a Monster is looked for,
 * then a role config found through the object's name. That choice settles the effect and the
 * death, and the result leaves as one GameOverEvent. The sensors share Globals::CurGameType, which
 * is set before the message goes out, so one loss is reported once.
 */
#include "actors/HeroHeadSensor.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/Monster.h"
#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/Math.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 7> kSplinterWords = {"mutou",  "Line",  "shuinizhu", "bingkuai",
                                                            "gunshi", "lungu", "tiekuang"};

// Matches anywhere in the text, so a name with a prefix or a suffix still counts.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The monster on the touching object, or on the body it moves with.
Monster* MonsterOf(engine::Collider2D& collider) {
    // The object's own Monster wins; the attached body is asked next, which covers a collider on a
    // child part of a monster.
    if (Monster* monster = collider.GetGameObject().GetComponent<Monster>()) return monster;
    if (engine::Rigidbody2D* body = collider.GetAttachedRigidbody())
        return body->GetGameObject().GetComponent<Monster>();
    return nullptr;
}

// A projectile or drop is named after its role id.
const RoleConfig* RoleNamedBy(std::string_view name) {
    // Other names are ordinary scenery and have no role.
    if (!Math::IsNumeric(name)) return nullptr;
    std::string_view digits = name;
    // std::from_chars takes no leading plus sign, so "+12" is cut to "12" before parsing.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole name must be one int32_t: "12.5" stops at the point and a number too large reports
    // an error, and both give null.
    if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
    return ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, id);
}

void Splinter(engine::Collider2D& other) {
    if (!HeroHeadSensor::IsSplinterName(other.GetGameObject().GetName())) return;
    const glm::vec2 centre = other.GetBounds().GetCenter();
    PlaceEffect({centre.x, centre.y, 0.0f}, "Prefabs/Particles/swtx1", 1.0f);
}

// Turns a missing config text into an empty one; the static string keeps the returned reference
// valid after the call.
const std::string& Text(const std::string* text) {
    static const std::string empty;
    return text ? *text : empty;
}

}  // namespace

bool HeroHeadSensor::IsSplinterName(std::string_view name) {
    for (std::string_view word : kSplinterWords)
        if (Contains(name, word)) return true;
    return false;
}

void HeroHeadSensor::OnTriggerEnter2D(engine::Collider2D& other) {
    Globals& globals = Globals::Instance();
    // Several sensors can be entered by the same object; the first one to end the round silences
    // the rest.
    if (globals.CurGameType == Globals::GameType::GameOver) return;
    engine::GameObject& otherObj = other.GetGameObject();
    if (otherObj.CompareTag("bullet") || otherObj.CompareTag("wind")) return;

    HeroAnimEnum death = OwnDeath();
    int32_t black = 0;
    Monster* killer = MonsterOf(other);
    // The killer is noted before any dispatch below, so it is known by the time the message is
    // handled. For a monster that is the object holding the Monster, not the part that touched.
    if (Hero* hero = globals.CurHero.Get()) hero->NoteKiller(killer ? killer->GetGameObject() : otherObj);
    if (Monster* monster = killer) {
        globals.CurGameType = Globals::GameType::GameOver;
        const RoleConfig* role = monster->roleConfig;
        const std::string& hitEffect = Text(role ? role->HitEffect() : nullptr);
        // A non-empty effect also proves that role is not null, which the next lines rely on.
        if (!hitEffect.empty()) {
            PlaceEffect(otherObj.GetTransform().GetPosition(), hitEffect);
            if (role->Destruction()) monster->GetGameObject().SetActive(false);
        } else {
            Splinter(other);
        }
        if (Contains(monster->GetName(), "zhadan")) PlaySoundEffect(AppConst::boomSound);
        // This overrides the sensor's own death: a touch on the left sends Die with 1 instead of
        // DieL with 0.
        if (role && role->IsDieBlackEffect()) {
            death = HeroAnimEnum::Die;
            black = 1;
        }
    } else {
        if (const RoleConfig* role = RoleNamedBy(otherObj.GetName())) {
            const std::string& hitEffect = Text(role->HitEffect());
            if (!hitEffect.empty()) {
                glm::vec3 at(0.0f);
                if (Hero* hero = globals.CurHero.Get()) at = hero->GetTransform().GetPosition();
                PlaceEffect({at.x, at.y + 0.2f, 0.0f}, hitEffect);
            }
            // This death replaces the sensor's own and returns at once, so nothing splinters and
            // no second message follows.
            if (Text(role->Die()) == "DieYu") {
                globals.CurGameType = Globals::GameType::GameOver;
                MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::DieYu, int32_t{0}));
                return;
            }
        }
        Splinter(other);
        globals.CurGameType = Globals::GameType::GameOver;
    }
    MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(death, black));
}

}  // namespace game
