// Feeds arbitrary bytes to the template reader and, when they parse, instantiates the template
// with every component type the game registers. A bad template may only be refused and logged.
// One engine serves every input: each input's objects are cleared by an empty scene load, so
// an input costs the parse, the instantiation and a frame, not a new engine.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    game::RegisterGameComponents(e->EmplaceSystem<engine::ComponentRegistry>());
    e->GetSceneManager().SetSceneBuilder([](engine::Engine&, const std::string&) { return true; });
    return e;
}

std::unique_ptr<engine::Engine>& SharedEngine() {
    static std::unique_ptr<engine::Engine> engine = MakeEngine();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::Template> tmpl;
    try {
        tmpl = engine::Template::Parse("Fuzz/object", text);
    } catch (const engine::TemplateError&) {
        return 0;
    }
    std::unique_ptr<engine::Engine>& shared = SharedEngine();
    engine::Engine& engine = *shared;
    engine::Instantiate(engine, *tmpl);
    engine.Frame(1.0f / 60.0f);
    // Everything the input made (and anything its components spawned) goes before the next.
    engine.GetSceneManager().LoadSceneNow("Empty");
    engine.Frame(1.0f / 60.0f);
    // An object kept across loads would carry over into every later input: start afresh.
    if (engine.GetObjectCount() > 0) shared = MakeEngine();
    return 0;
}
