#include "screens/UiPictures.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

namespace game {

void InstallUiPictures(engine::Engine& engine) {
    auto* ui = engine.GetSystem<engine::UiSystem>();
    if (!ui) return;
    // Looked up by view, so a frame that draws a known picture allocates nothing; a missing one is
    // remembered as missing and named once.
    auto kept =
        std::make_shared<std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>>();
    ui->SetTextureResolver([&engine, kept](std::string_view name) -> const engine::Texture* {
        if (auto it = kept->find(name); it != kept->end()) return it->second.get();
        const auto* resources = engine.GetSystem<engine::Resources>();
        auto picture = resources ? resources->Load<engine::Texture>(name) : nullptr;
        if (!picture) engine::Log::ErrorF("UiPictures: no picture {}", name);
        return kept->emplace(std::string(name), std::move(picture)).first->second.get();
    });
}

}  // namespace game
