// Feeds arbitrary bytes to the template reader and, when they parse, instantiates the template
// with every component type the game registers. A bad template may only be refused and logged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::Template> tmpl;
    try {
        tmpl = engine::Template::Parse("Fuzz/object", text);
    } catch (const engine::TemplateError&) {
        return 0;
    }
    engine::Engine engine;
    game::RegisterGameComponents(engine.EmplaceSystem<engine::ComponentRegistry>());
    engine::Instantiate(engine, *tmpl);
    engine.Frame(1.0f / 60.0f);
    return 0;
}
