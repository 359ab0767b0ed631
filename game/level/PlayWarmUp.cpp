/*
 * Does the slow first-time work of a round ahead of play. One entry point walks the resource
 * folders and readies each effect and sound found there. The other goes through the monsters of a
 * set-up, readying shots for those that fire and then asking each for its body. Managers, assets
 * or monsters that can't be found are skipped, so a gap costs only its own part of the warm-up.
 */
#include "level/PlayWarmUp.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "actors/LineImpact.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/ShotPool.h"
#include "actors/monsters/YunMonster.h"
#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Template.h"
#include "shell/AppConst.h"
#include "shell/AssetsManager.h"
#include "shell/AudioManager.h"
#include "shell/EffectManager.h"
#include "shell/Globals.h"

namespace game {
namespace {

constexpr std::string_view kEffectFolder = "Prefabs/Particles/";

// Calls `each` with the stem of every file in the resources' `folder`.
template <class Each>
void EachStem(const engine::Resources& resources, std::string_view folder, Each each) {
    // With the error code, a folder that can't be opened gives an empty walk instead of an
    // exception. Subfolders are not entered.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(resources.ResourcesDir() / folder, error))
        if (entry.is_regular_file(error)) each(entry.path().stem().string());
}

// Finds the shot through the monster's own role: the bullet id leads to a second role row, whose
// resource path names the template. A break anywhere along that chain leaves the monster without
// readied shots.
void ReadyShots(engine::Engine& engine, Monster& monster) {
    const RoleConfig* own = monster.roleConfig;
    // A cloud's drops are its own pool's.
    if (!own || own->BullteId() == 0 || dynamic_cast<const YunMonster*>(&monster)) return;
    const RoleConfig* shot = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, own->BullteId());
    const std::string* path = shot ? shot->Resource() : nullptr;
    AssetsManager* assets = Globals::Instance().assetsManager();
    if (!path || !assets) return;
    auto tmpl = assets->GetAsset<engine::Template>(*path, true);
    if (!tmpl) return;
    ReadyShot(engine, *path, *tmpl, kShotsReady);
    // A cannon keeps its shots below it while they fly.
    engine::Transform& t = monster.GetTransform();
    // Counts the children already there: a monster with 2 asks for room for 5.
    t.ReserveChildren(t.GetChildCount() + kShotsReady);
}

}  // namespace

void ReadyEffectsAndSounds(engine::Engine& engine) {
    const auto* resources = engine.GetSystem<engine::Resources>();
    if (!resources) return;
    if (EffectManager* effects = Globals::Instance().EffectMng())
        EachStem(*resources, kEffectFolder, [&](const std::string& stem) {
            const std::string path = std::string(kEffectFolder) + stem;
            // The path is the folder plus the file name without its extension, and it must equal
            // kDustEffect exactly for the dust to get its own count.
            effects->Ready(path, path == LineImpact::kDustEffect ? LineImpact::kDustReady : kEffectsReady);
        });
    if (AudioManager* audio = Globals::Instance().audioManager())
        EachStem(*resources, AppConst::SoundPath,
                 [&](const std::string& stem) { audio->GetAudioClipFromLocal(stem); });
}

void ReadyMonsters(engine::Engine& engine, const std::vector<engine::Ref<Monster>>& monsters) {
    for (const engine::Ref<Monster>& ref : monsters)
        if (Monster* monster = ref.Get()) {
            ReadyShots(engine, *monster);
            monster->ReadyBody();
        }
}

}  // namespace game
