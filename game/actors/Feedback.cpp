/*
 * Forwards the actors' sound and effect requests to the managers held by Globals, looking the
 * manager up afresh at each call, so none is kept here and one that appears later is used from
 * then on.
 */
#include "actors/Feedback.h"

#include <glm/gtc/quaternion.hpp>

#include "shell/AudioManager.h"
#include "shell/EffectManager.h"
#include "shell/Globals.h"

namespace game {

void PlaySoundEffect(std::string_view name) {
    if (AudioManager* audio = Globals::Instance().audioManager()) audio->PlayEF(name);
}

void ReadySoundEffect(std::string_view name) {
    // The result is not used; the call is made for the loading alone.
    if (AudioManager* audio = Globals::Instance().audioManager()) audio->GetAudioClip(name);
}

void ReadyEffect(std::string_view path, size_t count) {
    if (EffectManager* effects = Globals::Instance().EffectMng()) effects->Ready(path, count);
}

int PlaceEffect(const glm::vec3& position, std::string_view path, float seconds) {
    if (path.empty()) return 0;
    EffectManager* effects = Globals::Instance().EffectMng();
    if (!effects) return 0;
    // An all-zero rotation is the effect manager's "no rotation".
    return effects->AddEffect(position, path, seconds, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
