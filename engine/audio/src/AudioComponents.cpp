/*
 * Teaches the component registry to build an AudioSource and an AudioListener from JSON. Each
 * builder first names the fields it accepts, then reads them with defaults and limits, and only
 * then adds the component and hands it the values through its setters. A source's clip goes
 * through the Resources system, which loads it by path. A listener's setters pass its values on to
 * the AudioSystem.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource",
                      [](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) -> Component& {
                          ctx.ExpectOnly(f, {"clip", "loop", "volume", "mute", "playOnAwake"});
                          std::shared_ptr<const AudioClip> clip;
                          if (ctx.Has(f, "clip")) {
                              const std::string path = ctx.Require<std::string>(f, "clip");
                              Resources* resources = ctx.GetEngine().GetSystem<Resources>();
                              // The next lines use the pointer unchecked, so they rely on Fail not
                              // returning.
                              if (!resources) ctx.Fail("clip", "the engine has no Resources system");
                              // The clip loader is registered on first need, so a template with a
                              // sound works even if nobody registered one before.
                              if (!resources->HasLoader<AudioClip>()) RegisterAudioClipLoader(*resources);
                              clip = resources->Load<AudioClip>(path);
                              if (!clip) ctx.Fail("clip", "no sound \"" + path + "\"");
                          }
                          const bool loop = ctx.ReadBool(f, "loop", false);
                          const float volume = ctx.ReadWithin(f, "volume", 1.0f, 0.0f, 1.0f);
                          const bool mute = ctx.ReadBool(f, "mute", false);
                          const bool playOnAwake = ctx.ReadBool(f, "playOnAwake", false);
                          auto& source = go.AddComponent<AudioSource>();
                          source.SetClip(std::move(clip));
                          source.SetLoop(loop);
                          source.SetVolume(volume);
                          source.SetMute(mute);
                          // OnEnable reads this flag and plays the clip, so the component has to
                          // wake after these setters have run. An open ConstructionBatch gives
                          // that order, since it holds back Awake and OnEnable until it closes.
                          source.SetPlayOnAwake(playOnAwake);
                          return source;
                      });
    registry.Register("AudioListener",
                      [](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) -> Component& {
                          ctx.ExpectOnly(f, {"volume", "pause"});
                          const float volume = ctx.ReadWithin(f, "volume", 1.0f, 0.0f, 1.0f);
                          const bool pause = ctx.ReadBool(f, "pause", false);
                          auto& listener = go.AddComponent<AudioListener>();
                          listener.SetVolume(volume);
                          listener.SetPause(pause);
                          return listener;
                      });
}

}  // namespace engine
