// Templates: reading the largest bundled one (the game's interface, Prefabs/UI/GameView) through
// Template::Parse (nlohmann/json's reader and the template's checks), and copying a rain drop
// (Prefabs/Bullet/yudi) into a scene, as a rain cloud does for each drop it first releases.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateLibrary.h"

namespace {

const std::filesystem::path kResources = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";

const std::string& GameViewText() {
    static const std::string text = [] {
        auto asset = engine::TextAsset::LoadFromFile(kResources / "Prefabs/UI/GameView.json");
        return asset ? asset->text : std::string();
    }();
    return text;
}

void BM_TemplateParse(benchmark::State& state) {
    for (auto _ : state) {
        auto tmpl = engine::Template::Parse("Prefabs/UI/GameView", GameViewText());
        benchmark::DoNotOptimize(tmpl->GetRoot().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GameViewText().size()));
}
BENCHMARK(BM_TemplateParse)->Unit(benchmark::kMicrosecond);

// One copy per iteration; the copy is destroyed, with a frame to carry it off, outside the timing.
void BM_InstantiateRainDrop(benchmark::State& state) {
    engine::Engine e;
    e.EmplaceSystem<engine::Screen>();
    auto& resources = e.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
    engine::Texture::RegisterLoader(resources);
    game::RegisterGameComponents(e.EmplaceSystem<engine::ComponentRegistry>());
    e.EmplaceSystem<engine::PhysicsWorld>();
    auto tmpl = e.EmplaceSystem<engine::TemplateLibrary>().Get("Prefabs/Bullet/yudi");
    if (!tmpl) {
        state.SkipWithError("Prefabs/Bullet/yudi couldn't be loaded");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* drop = engine::Instantiate(e, *tmpl);
        state.PauseTiming();
        if (!drop || drop->GetComponents().size() < 3) {
            state.SkipWithError("the drop was not built (see the log)");
            break;
        }
        e.Destroy(drop);
        e.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRainDrop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
